// What tarvinok-cli read prints for one board read, shared by the screenshot reader and the
// reader of the live game window (Windows only).
#pragma once

#include <ostream>
#include <vector>

#include "cli/commands.h"
#include "core/prj_class.h"

namespace cli {

// Prints the board rectangle, its size, the game state and the board map of the helper's last
// board read.
void PrintBoardRead(const THelper& helper, std::ostream& out);

// One line naming the cells of a doubtful board (column and row, from 1), on which no move is
// played; nothing when cells is empty. command: the command's name for the line's start.
void PrintDoubtfulCells(const char* command, const std::vector<TPoint>& cells, std::ostream& err);

#ifdef _WIN32
// tarvinok-cli read --live: one board read of the running game's window (src/cli/win32).
int RunReadLive(const TArgs& args, std::ostream& out, std::ostream& err);
#endif

}  // namespace cli
