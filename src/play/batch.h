// The clicks that play one board read's proved moves. Every cell proved safe is safe whatever
// the others turn out to show, so a player may open all of them on one read before it reads
// again. Some of them need no click of their own: a proved-safe cell whose neighbours are all
// open or proved safe shows 0 when it opens, and the game then opens its closed neighbours by
// itself (and theirs, where they show 0 too). A click on such a cell after the game has opened
// it costs the game a message and changes nothing, so it is left out. Only plainly closed cells
// are counted as opened by the game this way: whether a game's area opening also opens
// question-marked cells is left open, and those are clicked.
#pragma once

#include <vector>

#include "core/board.h"
#include "core/move.h"

// opens: the cells proved safe, flags: the closed cells proved to be mines, both in the order
// the solver gives them. The opens come first: the cells that surely show 0, each unless an
// earlier click opens it, then the other proved-safe cells that no click before them surely
// opens, in the order given; then the flags, when placeFlags. The board after these clicks is
// the board after a click on every cell of opens and of flags.
std::vector<TCellMove> PlanBatch(const TBoardMap& map, const std::vector<TPoint>& opens,
                                 const std::vector<TPoint>& flags, bool placeFlags);
