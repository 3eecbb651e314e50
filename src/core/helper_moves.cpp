// Move selection and mouse input: the first number whose neighbourhood proves a move by plain
// counting, played as a button-down and a button-up message to the game window.
#include <cstddef>

#include "counting.h"
#include "move.h"
#include "prj_class.h"

TNeighbourSurvey SurveyCellNeighbours(const TBoardMap& map, const TPoint (&offsets)[8], TPoint cell) {
  TNeighbourSurvey s;
  for (const TPoint& d : offsets) {
    const std::int32_t code = map[static_cast<std::size_t>(cell.Y + d.Y)][static_cast<std::size_t>(cell.X + d.X)];
    if (code == cCELL_FLAG) {
      ++s.Flags;
    } else if (code == cCELL_CLOSED) {
      ++s.Closed;
      if (s.FirstClosed.X == -1) s.FirstClosed = TPoint{cell.X + d.X, cell.Y + d.Y};
    }
  }
  return s;
}

namespace {

// Whether map holds a board of size's columns and rows with its border ring, so that every
// neighbour of every board cell can be read.
bool MapHoldsBoard(const TBoardMap& map, TPoint size) {
  const std::size_t rows = static_cast<std::size_t>(size.Y) + 2;
  const std::size_t columns = static_cast<std::size_t>(size.X) + 2;
  if (map.size() < rows) return false;
  for (std::size_t r = 0; r < rows; ++r) {
    if (map[r].size() < columns) return false;
  }
  return true;
}

}  // namespace

bool ChooseCountingMove(const TBoardMap& map, TPoint size, TCountingMove& move, const TPoint (&offsets)[8]) {
  if (size.Y <= 0 || size.X <= 0) return false;
  if (!MapHoldsBoard(map, size)) return false;
  for (std::int32_t row = 1; row <= size.Y; ++row) {
    const auto& line = map[static_cast<std::size_t>(row)];
    for (std::int32_t col = 1; col <= size.X; ++col) {
      const std::int32_t n = line[static_cast<std::size_t>(col)];
      if (n < 1 || n > 8) continue;
      const TNeighbourSurvey s = SurveyCellNeighbours(map, offsets, TPoint{col, row});
      if (s.FirstClosed.X == -1) continue;
      // The open test comes first: every mine of the number is flagged.
      if (n == s.Flags && s.Closed > 0) {
        move = TCountingMove{{s.FirstClosed, true}, TMapCell{col, row}};
        return true;
      }
      // Then the flag test: the mines still unflagged fill (at least) all the closed neighbours.
      // Signed: a number with more flags than its value proves nothing.
      if (n - s.Flags >= s.Closed) {
        move = TCountingMove{{s.FirstClosed, false}, TMapCell{col, row}};
        return true;
      }
    }
  }
  return false;
}

TRect THelper::SurveyNeighbours(TPoint cell) const {
  return SurveyRect(SurveyCellNeighbours(FMap, aOffsetRange, cell));
}

bool THelper::MakeMove() {
  if (!GameFullyVisible()) return false;  // never a move on a read that may show another window
  if (BoardDoubtful()) return false;      // nor on a board with a cell that could not be read
  TCountingMove move;
  if (!ChooseCountingMove(FMap, FGameMapSize, move, aOffsetRange)) return false;
  FLastSend = SendCellMove(FPlatform, FGameHWND, FGameMapRect, move);
  return true;
}
