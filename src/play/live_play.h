// Plays the game in a window with the logic or the full solver: reads the board through the
// assistant's board reader, sends the proved moves (or the full solver's guess) as mouse
// messages, and reads again, until the game ends or the solver has nothing to play. All the
// cells that one read proves safe are opened before the next read (PlanBatch: each is safe
// whatever the others show, and those that the game surely opens by itself get no click); the
// logic player also flags the proved mines, the full player places no flag (a won game flags
// every mine itself). A read of a game window that is not entirely visible on the screen, or a
// doubtful board, ends the play before any move on it, as in the search. Works on any game
// platform: the real window on Windows, the in-process game elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/prj_class.h"
#include "solver/solver.h"

namespace solver {

enum class TLiveEnd : std::uint8_t {
  NoWindow,      // no game window, or no board in it
  NotVisible,    // the game window is not entirely visible on the screen: nothing was sent
  Doubtful,      // a cell showed colours that are none of the game's: nothing was sent on that read
  NotRunning,    // the game shows no open cell yet, or has already ended
  Won,           // no closed cell left
  Lost,          // a mine is shown
  NoMove,        // logic: nothing more is proved
  Inconsistent,  // the board as read fits no mine placement: nothing was sent
  Unchanged,     // the moves changed nothing on the board (a window that ignores clicks)
};

struct TLiveMove {
  TCellMove Move;
  bool Guess = false;
};

struct TLivePlay {
  TLiveEnd End = TLiveEnd::NoWindow;
  std::vector<TLiveMove> Moves;
  int Reads = 0;
  TClientVisibility Visibility;  // NotVisible: how the game window showed at the last read
  std::vector<TPoint> Doubtful;  // Doubtful: the cells of the last read that could not be read
};

const char* LiveEndText(TLiveEnd end);

// full: the full solver, else logic. totalMines: the board's mine total, or cUNKNOWN_MINES to use
// the standard levels' count where the board has a standard size. first: the game's first click
// where it is known (the full solver weighs the layouts by it), else none.
// A board that looks exactly as before the last moves is read again, up to the counting search's
// bound of passes, before the play ends as Unchanged: the game may not have redrawn it yet.
TLivePlay PlayWithSolver(IGamePlatform& platform, bool full, int totalMines = cUNKNOWN_MINES, TFirstClick first = {});

}  // namespace solver
