// Plays the game in a window with the logic or the full solver: reads the board through the
// assistant's board reader, sends the proved moves (or the full solver's guess) as mouse
// messages, and reads again, until the game ends or the solver has nothing to play. All the
// cells that one read proves safe are opened before the next read (PlanBatch: each is safe
// whatever the others show, and those that the game surely opens by itself get no click); the
// logic player also flags the proved mines, the full player places no flag (a won game flags
// every mine itself). It runs the counting search's own loop (THelper::Search) with the solver
// as its player, so it ends where that search ends: a read of a game window that is not entirely
// visible, or a doubtful board, gets no move, a move the game does not handle in time ends it, a stop asked for
// between two moves ends it, and the account says why. Works on any game platform: the real
// window on Windows, the in-process game elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/prj_class.h"
#include "core/search_end.h"
#include "solver/solver.h"

namespace solver {

struct TLiveMove {
  TCellMove Move;
  bool Guess = false;
};

struct TLivePlay {
  TSearchAccount Account;        // how it ended; Account.Moves counts the moves the game handled
  std::vector<TLiveMove> Moves;  // those moves, in order
};

// full: the full solver, else logic. totalMines: the board's mine total, or cUNKNOWN_MINES to use
// the standard levels' count where the board has a standard size. first: the game's first click
// where it is known (the full solver weighs the layouts by it), else none.
// A board that looks exactly as before the last moves is read again, up to the counting search's
// bound of passes, before the play ends as Unchanged: the game may not have redrawn it yet.
TLivePlay PlayWithSolver(IGamePlatform& platform, bool full, int totalMines = cUNKNOWN_MINES, TFirstClick first = {});

// The whole game with the full solver ("Играть до конца"): on a fresh game the first click goes
// to the bottom-right corner, where the full player's figures are measured (under the XP rule a
// mine there moves to the top-left corner, far away), and the player is told where it was, since
// that rule makes some layouts likelier than others; on a game already begun the first click is
// not known, and every layout that fits counts the same. The first click counts as a move.
TLivePlay PlayWholeGame(IGamePlatform& platform);

}  // namespace solver
