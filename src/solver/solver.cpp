// The solvers' entry points. The analysis runs in stages, each in a file of its own:
//   constraints.cpp  the board map read into constraints "N mines among these cells"
//   groups.cpp       the constraints split into independent groups, each enumerated
//   weigh.cpp        the groups weighed with the mines left, every cell's chance and fact
//   analyse.cpp      those steps in order, and the first click that moved a mine
//   guess.cpp        the guess with its look-ahead, and the forced pair
//   endgame.cpp      the exact search of the best play over the last few layouts
#include "solver/solver.h"

#include "solver/constraints.h"
#include "solver/endgame.h"
#include "solver/guess.h"

namespace solver {

int StandardMineCount(int columns, int rows) {
  for (const TStandardLevel& level : cSTANDARD_LEVELS) {
    if (level.Columns == columns && level.Rows == rows) return level.Mines;
  }
  return cUNKNOWN_MINES;
}

namespace {

// The one conversion at the solvers' boundary: the stages inside name a cell by its map index
// row * stride + column, the moves by its column and row.
TMapCell CellOfIndex(int index, int stride) { return TMapCell{index % stride, index / stride}; }

bool MineShown(const TBoardMap& map) {
  for (const auto& row : map) {
    for (std::uint8_t code : row) {
      if (code == cCELL_MINE) return true;
    }
  }
  return false;
}

// What the analysis proves: Inconsistent when no placement fits, else every proved move, row by
// row: opens of proved-safe cells, flags of proved mines that are still plainly closed (a
// question mark would need two clicks to become a flag).
TDecision ProvedMoves(const TBoardMap& map, const TAnalysis& a) {
  TDecision d;
  if (!a.Consistent) {
    d.Outcome = TOutcome::Inconsistent;
    return d;
  }
  d.Exact = a.Exact;
  d.Nodes = a.Nodes;
  for (int r = 1; r <= a.Rows; ++r) {
    for (int c = 1; c <= a.Columns; ++c) {
      const TCellFact fact = a.Fact(c, r);
      if (fact == TCellFact::Safe) d.Moves.push_back({TMapCell{c, r}, true});
      else if (fact == TCellFact::Mine && map[r][c] == cCELL_CLOSED) d.Moves.push_back({TMapCell{c, r}, false});
    }
  }
  d.Outcome = d.Moves.empty() ? TOutcome::None : TOutcome::Proved;
  return d;
}

}  // namespace

TDecision SolveLogic(const TBoardMap& map, int totalMines) {
  if (MineShown(map)) return TDecision{};
  return ProvedMoves(map, Analyse(map, totalMines));
}

TDecision SolveFull(const TBoardMap& map, int totalMines, TFirstClick first) {
  if (MineShown(map)) return TDecision{};
  const TAnalysis a = Analyse(map, totalMines, cGROUP_NODE_BUDGET, first);
  TDecision d = ProvedMoves(map, a);
  // Proved opens first: a proved open can only help; flags do not change what is proved.
  if (d.Outcome != TOutcome::None || a.ClosedCells == 0) return d;
  const TGuess g = ChooseGuess(map, totalMines, first, a);
  if (g.Cell < 0) return d;
  d.Outcome = TOutcome::Guess;
  d.Kind = g.Kind;
  d.Moves = {{CellOfIndex(g.Cell, a.Stride), true}};
  d.SafeChance = g.Safe;
  return d;
}

double EndgameWinChance(const TBoardMap& map, int totalMines, int col, int row, TFirstClick first) {
  const TAnalysis a = Analyse(map, totalMines, cGROUP_NODE_BUDGET, first);
  if (!a.Consistent || !a.HasLogLayouts || MineShown(map)) return -1.0;
  return EndgameWinShare(BuildConstraints(map), totalMines, first, row * a.Stride + col);
}

std::vector<double> RevealChances(const TBoardMap& map, int totalMines, int col, int row, TFirstClick first) {
  std::vector<double> chances(9, 0.0);
  const TAnalysis a = Analyse(map, totalMines, cGROUP_NODE_BUDGET, first);
  if (!a.Consistent || !a.HasLogLayouts || !IsClosedCode(map[row][col])) return chances;
  TBoardMap board = map;
  const std::array<TReveal, 9> outcomes = RevealOutcomes(board, totalMines, first, a, col, row, false);
  for (int v = 0; v <= 8; ++v) chances[v] = outcomes[v].Chance;
  return chances;
}

}  // namespace solver
