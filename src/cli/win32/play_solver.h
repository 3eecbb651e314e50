// tarvinok-cli play --solver logic|full|whole (Windows): plays the running game's window with the
// logic or the full solver instead of the counting search, or the whole game as the main
// window's "Играть до конца" plays it (the first click too, on a fresh game). args are play's
// arguments.
#pragma once

#include <ostream>

#include "cli/commands.h"
#include "core/types.h"

namespace cli {

// True when args ask for a solver (--solver VALUE).
bool WantsSolver(const TArgs& args);

// Runs the solver on the game's window (titled "Сапер", else of class "Minesweeper") and prints
// each move, the board reads, how it ended and where the time went, and how it ended on stderr. Exit code 0, 1 when it
// ended on a fault (IsFault), 2 on bad arguments.
int RunPlaySolver(const TArgs& args, std::ostream& out, std::ostream& err);

// One line on err when the game window taken is not the one titled "Сапер": its title and class.
void SayWhichWindow(const char* command, TWindowHandle window, std::ostream& err);

}  // namespace cli
