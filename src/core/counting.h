// The counting move: the one move that plain counting around a single number proves safe. The
// helper plays it on the board it has just read; other code (the simulator, the tools) can ask
// for the same choice on any board map without a game window.
#pragma once

#include <cstdint>

#include "board.h"
#include "move.h"
#include "types.h"

// One move chosen by counting: the move on the closed cell to click, and the number whose
// neighbourhood proves it.
struct TCountingMove : TCellMove {
  TMapCell Number;
};

// The survey of one board cell's neighbours, walked in the offsets' order.
struct TNeighbourSurvey {
  std::int32_t Flags = 0;      // neighbours that hold a flag
  std::int32_t Closed = 0;     // neighbours that are plainly closed (not question-marked)
  TPoint FirstClosed{-1, -1};  // the first closed neighbour in the offsets' order, or (-1, -1)
};
inline bool operator==(const TNeighbourSurvey& a, const TNeighbourSurvey& b) {
  return a.Flags == b.Flags && a.Closed == b.Closed && a.FirstClosed == b.FirstClosed;
}

// The cell must lie inside the board of a map that has its border ring.
TNeighbourSurvey SurveyCellNeighbours(const TBoardMap& map, const TPoint (&offsets)[8], TPoint cell);

// The survey in the rectangle that THelper::SurveyNeighbours returns: Left the flags, Top the
// closed neighbours, (Right, Bottom) the first closed neighbour.
inline TRect SurveyRect(const TNeighbourSurvey& s) {
  return TRect{s.Flags, s.Closed, s.FirstClosed.X, s.FirstClosed.Y};
}

// Scans the board row by row, each row left to right, for the first number that has a closed
// neighbour and either as many flags around it as its value (open) or at least as many mines
// still unflagged as closed neighbours (flag). Returns false, leaving move as it was, when no
// number proves a move, when either count of size is 0 or less, or when map is smaller than a
// board of that size with its border ring.
bool ChooseCountingMove(const TBoardMap& map, TPoint size, TCountingMove& move,
                        const TPoint (&offsets)[8] = cNEIGHBOUR_OFFSETS);

// A search ends after this many passes in a row that read the very board on which the last
// move was played (see THelper::Run).
constexpr int cUNCHANGED_BOARD_PASSES = 1000;
