// What tarvinok-cli read prints for one board read, shared by the screenshot reader and the
// reader of the live game window (Windows only).
#pragma once

#include <ostream>

#include "cli/commands.h"
#include "core/prj_class.h"

namespace cli {

// Prints the board rectangle, its size, the game state and the board map of the helper's last
// board read.
void PrintBoardRead(const THelper& helper, std::ostream& out);

#ifdef _WIN32
// tarvinok-cli read --live: one board read of the running game's window (src/cli/win32).
int RunReadLive(const TArgs& args, std::ostream& out, std::ostream& err);
#endif

}  // namespace cli
