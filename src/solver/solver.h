// Solvers that reason over the whole visible board at once, on the board map of the core
// (TBoardMap: [row][column] with a border ring of 99; codes 0-8 open, 9 closed, 10 mine,
// 11 flag, 12 question mark).
//
// - Analyse: splits the closed cells that touch numbers into independent groups, enumerates every
//   group's mine placements exactly and weighs them with the number of ways to place the remaining
//   mines on the closed cells that touch no number. It gives every closed cell its exact mine
//   probability and says which cells are proved safe or proved mines.
// - SolveLogic: every move the board proves; never a guess.
// - SolveFull: the proved moves, or when there are none, one guess chosen from the probabilities.
//
// Flags count as mines; question marks count as closed cells. A board that no placement fits is
// reported as inconsistent and never played.
#pragma once

#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/move.h"

namespace solver {

// The total mine count is unknown (no global constraint is used).
constexpr int cUNKNOWN_MINES = -1;

// The mines of the standard level of that size (cSTANDARD_LEVELS), cUNKNOWN_MINES for any other.
int StandardMineCount(int columns, int rows);

enum class TOutcome : std::uint8_t {
  Proved,        // Moves holds every move that the board proves
  Guess,         // nothing is proved; Moves holds one open move that may hit a mine
  None,          // no move: nothing proved (logic), no closed cell left, or a mine is shown
  Inconsistent,  // no mine placement fits the board
};

// Which step of the full solver chose a guess.
enum class TGuessKind : std::uint8_t {
  None,        // not a guess
  Safest,      // the safest cell, with nothing to weigh it against
  LookAhead,   // the best of the candidates looked at one opening ahead
  Endgame,     // the exact search over the last layouts
  ForcedPair,  // one of two cells that no later opening can tell apart
  Region,      // the exact search over a region of cells that no number links to the rest
};

struct TDecision {
  TOutcome Outcome = TOutcome::None;
  TGuessKind Kind = TGuessKind::None;  // with Outcome Guess: the step that chose it
  std::vector<TCellMove> Moves;        // cells counted from 1, as the board map holds them
  double SafeChance = 1.0;             // the chance that the (first) move is safe: 1 for proved moves
  bool Exact = true;                   // the analysis enumerated every group (TAnalysis::Exact)
  std::uint64_t Nodes = 0;             // search nodes of the analysis
};

// What is known of one cell after the analysis.
enum class TCellFact : std::uint8_t { NotClosed, Unknown, Safe, Mine };

struct TAnalysis {
  bool Consistent = true;
  // False when a group was too big to enumerate within the budget: its cells then keep only
  // what single numbers prove, the total mine count is not used and the probabilities of that
  // group are estimates. Everything that is reported as proved stays proved.
  bool Exact = true;
  int Columns = 0;
  int Rows = 0;
  int Stride = 0;  // Columns + 2: the map cell [r][c] has index r * Stride + c
  // Per map index; meaningful for closed cells (9, 12) only.
  std::vector<double> MineChance;
  std::vector<TCellFact> Facts;
  int ClosedCells = 0;      // codes 9 and 12
  int FrontierCells = 0;    // closed cells next to a number
  int Groups = 0;           // independent groups of frontier cells
  std::uint64_t Nodes = 0;  // search nodes spent by the enumeration
  // The natural logarithm of the number of mine layouts of the whole board that fit it; set when
  // the total is known and the analysis is exact (HasLogLayouts). Two boards' counts compare: the
  // chance that a closed cell is safe and shows the number v is the count of the board with v
  // written in, over the count of the board as it is.
  bool HasLogLayouts = false;
  double LogLayouts = 0.0;

  double Chance(int col, int row) const { return MineChance[row * Stride + col]; }
  TCellFact Fact(int col, int row) const { return Facts[row * Stride + col]; }
};

// Node budget of one group's enumeration; beyond it the group is handled as TAnalysis::Exact says.
constexpr std::uint64_t cGROUP_NODE_BUDGET = 4000000;

// The game's first click, when the game moved a mine from under it to the first free cell from
// the top-left, row by row (the XP rule, which the stand-in game follows). A layout whose first k
// cells in that order (the clicked cell left out) are all mines is then 1 + k times as likely as
// another: k + 1 first layouts lead to it. Col 0: no such click is known and every layout that
// fits the board is equally likely. Columns and rows count from 1.
struct TFirstClick {
  int Col = 0;
  int Row = 0;
  // Whether a first click is known, so that a mine moved from under it is weighed.
  bool Known() const { return Col > 0; }
};

// The terms of the weight 1 + k that are counted (k up to this), each about a fifth of the one
// before on the standard levels. A term that makes mines of cells away from the numbers costs next
// to nothing; each cell next to a number among them costs one more analysis.
constexpr int cMOVED_MINE_TERMS = 6;

// totalMines: the mines of the whole board (flags included), or cUNKNOWN_MINES.
// budget: search nodes allowed to each group.
// first: used with a known total only; it changes chances and counts, never what is proved.
TAnalysis Analyse(const TBoardMap& map, int totalMines, std::uint64_t budget = cGROUP_NODE_BUDGET,
                  TFirstClick first = {});

TDecision SolveLogic(const TBoardMap& map, int totalMines);
// The full solver's guess looks one move ahead: for every number a candidate could show it asks
// whether the board would then prove a safe cell, and if not, how safe the next guess would be.
// Two cells that no later opening can tell apart, one of them a mine, are guessed first; a guess
// in a region that no number links to the rest of the board is played by an exact search of the
// region.
TDecision SolveFull(const TBoardMap& map, int totalMines, TFirstClick first = {});

// The endgame search's value of opening the closed cell (col, row) now and playing on at best:
// the chance of winning, where a board with one layout left counts as won. -1 when the board has
// more layouts or closed cells than the search takes, when the total is unknown, or when the
// search runs out of states.
double EndgameWinChance(const TBoardMap& map, int totalMines, int col, int row, TFirstClick first = {});

// For the closed cell (col, row): the chance that it is safe and shows each number 0 to 8; they
// add up to its chance of being safe. All zero when the total is unknown or the board
// inconsistent.
std::vector<double> RevealChances(const TBoardMap& map, int totalMines, int col, int row, TFirstClick first = {});

}  // namespace solver
