// The logic solver and the exact analysis on boards small enough to check by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ascii_board.h"
#include "solver/guess.h"
#include "solver/solver.h"

namespace {

using solver::TOutcome;
using TMove = TCellMove;

TMove Open(int c, int r) { return {TMapCell{c, r}, true}; }
TMove Flag(int c, int r) { return {TMapCell{c, r}, false}; }

std::string Describe(const std::vector<TMove>& moves) {
  std::string s;
  for (const TMove& m : moves) {
    s += (m.Open ? "open(" : "flag(") + std::to_string(m.Cell.X) + "," + std::to_string(m.Cell.Y) + ") ";
  }
  return s;
}

struct TLogicCase {
  const char* Name;
  std::vector<std::string> Board;
  int Mines;
  TOutcome Outcome;
  std::vector<TMove> Moves;  // exactly these, in row order
};

std::ostream& operator<<(std::ostream& os, const TLogicCase& t) { return os << t.Name; }

class LogicCases : public ::testing::TestWithParam<TLogicCase> {};

TEST_P(LogicCases, ProvesExactlyTheExpectedMoves) {
  const TLogicCase& t = GetParam();
  const solver::TDecision d = solver::SolveLogic(AsciiBoard(t.Board), t.Mines);
  EXPECT_EQ(static_cast<int>(d.Outcome), static_cast<int>(t.Outcome));
  EXPECT_EQ(Describe(d.Moves), Describe(t.Moves));
}

const TLogicCase kLogicCases[] = {
    // 1-2-1 along a wall: no single number proves anything, the three together place both mines.
    {"OneTwoOne",
     {"###", "121", "000"},
     solver::cUNKNOWN_MINES,
     TOutcome::Proved,
     {Flag(1, 1), Open(2, 1), Flag(3, 1)}},
    // 1-1 at a wall: the mine of the left 1 lies among the right 1's cells, so its others are safe.
    {"OneOne", {"###", "11#"}, solver::cUNKNOWN_MINES, TOutcome::Proved, {Open(3, 1), Open(3, 2)}},
    // A 2 under three 1s: only the two lower corners hold mines; no single number shows it.
    {"TwoUnderOnes",
     {"###", "1#1", "#2#"},
     solver::cUNKNOWN_MINES,
     TOutcome::Proved,
     {Open(1, 1), Open(2, 1), Open(3, 1), Open(2, 2), Flag(1, 3), Flag(3, 3)}},
    // Nothing proved: a lone 1 between two cells.
    {"FiftyFifty", {"#1#"}, solver::cUNKNOWN_MINES, TOutcome::None, {}},
    // The total count: one mine left beyond the flag, and the lone 1 needs it, so the cell that no
    // number touches is safe; with one more mine it must be a mine.
    {"CountOpensTheRest", {"#1#F#"}, 2, TOutcome::Proved, {Open(5, 1)}},
    {"CountFlagsTheRest", {"#1#F#"}, 3, TOutcome::Proved, {Flag(5, 1)}},
    {"NoCountNoProof", {"#1#F#"}, solver::cUNKNOWN_MINES, TOutcome::None, {}},
    // The count picks the one placement of a group that fits: 1 mine left means B, not A and C.
    {"CountPicksPlacement",
     {"#1#1#F##"},
     2,
     TOutcome::Proved,
     {Open(1, 1), Flag(3, 1), Open(5, 1), Open(7, 1), Open(8, 1)}},
    // A question mark is a closed cell to the logic; a proved safe one is opened, a proved mine
    // under a question mark is left alone (a right click would clear the mark, not flag it).
    {"QuestionSafe", {"?1F"}, solver::cUNKNOWN_MINES, TOutcome::Proved, {Open(1, 1)}},
    {"QuestionMine", {"?2F"}, solver::cUNKNOWN_MINES, TOutcome::None, {}},
    // Inconsistent boards: more flags than the number, a number with too few closed cells, two
    // numbers that contradict each other, a count that the board cannot hold.
    {"OverFlagged", {"F1F"}, solver::cUNKNOWN_MINES, TOutcome::Inconsistent, {}},
    {"NoRoomForMine", {"1.", ".."}, solver::cUNKNOWN_MINES, TOutcome::Inconsistent, {}},
    {"ZeroAgainstTwo", {"##", "20"}, solver::cUNKNOWN_MINES, TOutcome::Inconsistent, {}},
    {"CountTooSmall", {"#1#F#"}, 1, TOutcome::Inconsistent, {}},
    {"CountTooLarge", {"#1#F#"}, 4, TOutcome::Inconsistent, {}},
    // A mine on the board: the game is over, nothing is played.
    {"MineShown", {"*1#"}, solver::cUNKNOWN_MINES, TOutcome::None, {}},
};

INSTANTIATE_TEST_SUITE_P(Boards, LogicCases, ::testing::ValuesIn(kLogicCases),
                         [](const ::testing::TestParamInfo<TLogicCase>& info) { return info.param.Name; });

// Exact mine chances of "#1#1#F##" (A 1 B 1 C, a flag, two cells no number touches): the group
// A-B-C holds either {B} or {A, C}; each is weighed by the ways to put the rest on the two free
// cells.
struct TChanceCase {
  int Mines;
  double A, B, C, Free;
};

std::ostream& operator<<(std::ostream& os, const TChanceCase& t) { return os << t.Mines << " mines"; }

class ChanceCases : public ::testing::TestWithParam<TChanceCase> {};

TEST_P(ChanceCases, WeighsPlacementsByTheRestOfTheBoard) {
  const TChanceCase& t = GetParam();
  const solver::TAnalysis a = solver::Analyse(AsciiBoard({"#1#1#F##"}), t.Mines);
  ASSERT_TRUE(a.Consistent);
  ASSERT_TRUE(a.Exact);
  EXPECT_NEAR(a.Chance(1, 1), t.A, 1e-12);
  EXPECT_NEAR(a.Chance(3, 1), t.B, 1e-12);
  EXPECT_NEAR(a.Chance(5, 1), t.C, 1e-12);
  EXPECT_NEAR(a.Chance(7, 1), t.Free, 1e-12);
  EXPECT_NEAR(a.Chance(8, 1), t.Free, 1e-12);
  EXPECT_EQ(a.Groups, 1);
  EXPECT_EQ(a.FrontierCells, 3);
}

INSTANTIATE_TEST_SUITE_P(Counts, ChanceCases,
                         ::testing::Values(
                             // 3 mines: {B}+1 free (2 ways) against {A,C} (1 way).
                             TChanceCase{3, 1.0 / 3, 2.0 / 3, 1.0 / 3, 1.0 / 3},
                             // 4 mines: {B}+2 free (1 way) against {A,C}+1 free (2 ways).
                             TChanceCase{4, 2.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3},
                             // 2 mines: only {B} fits.
                             TChanceCase{2, 0.0, 1.0, 0.0, 0.0}));

TEST(Analysis, ChancesOfTwoGroupsAndTheInterior) {
  const TBoardMap map = AsciiBoard({"#1F##F2#"});
  // Cells: 1 at col 2 sees col 1 and col 3 (a flag): its mine is the flag, so col 1 is safe.
  // 2 at col 7 sees col 6 (flag) and col 8: col 8 is a mine. Cols 4, 5: free, and with 5 mines in
  // all (2 flags + col 8 + 2) both are mines; with 3 both are safe; with 4 each is one half.
  struct {
    int Mines;
    double Free;
  } rows[] = {{3, 0.0}, {4, 0.5}, {5, 1.0}};
  for (const auto& t : rows) {
    const solver::TAnalysis a = solver::Analyse(map, t.Mines);
    ASSERT_TRUE(a.Consistent) << t.Mines;
    EXPECT_EQ(a.Fact(1, 1), solver::TCellFact::Safe);
    EXPECT_EQ(a.Fact(8, 1), solver::TCellFact::Mine);
    EXPECT_NEAR(a.Chance(4, 1), t.Free, 1e-12) << t.Mines;
    EXPECT_NEAR(a.Chance(5, 1), t.Free, 1e-12) << t.Mines;
  }
}

TEST(Analysis, UnequalGroupsAcrossTheCount) {
  // Board A 1 B F D 1 E 1 G: two independent groups, X = {A, B} with one mine and Y = {D, E, G}
  // holding {E} or {D, G}. With 4 mines in all (flag + X + Y, no free cells) Y must hold 2.
  const solver::TAnalysis a = solver::Analyse(AsciiBoard({"#1#F#1#1#"}), 4);
  ASSERT_TRUE(a.Consistent);
  EXPECT_EQ(a.Groups, 2);
  EXPECT_NEAR(a.Chance(1, 1), 0.5, 1e-12);
  EXPECT_NEAR(a.Chance(3, 1), 0.5, 1e-12);
  EXPECT_EQ(a.Fact(5, 1), solver::TCellFact::Mine);
  EXPECT_EQ(a.Fact(7, 1), solver::TCellFact::Safe);
  EXPECT_EQ(a.Fact(9, 1), solver::TCellFact::Mine);
  // With 3 mines Y holds only E.
  const solver::TAnalysis b = solver::Analyse(AsciiBoard({"#1#F#1#1#"}), 3);
  EXPECT_EQ(b.Fact(7, 1), solver::TCellFact::Mine);
  EXPECT_EQ(b.Fact(5, 1), solver::TCellFact::Safe);
}

TEST(Analysis, StandardCounts) {
  EXPECT_EQ(solver::StandardMineCount(9, 9), 10);
  EXPECT_EQ(solver::StandardMineCount(16, 16), 40);
  EXPECT_EQ(solver::StandardMineCount(30, 16), 99);
  EXPECT_EQ(solver::StandardMineCount(16, 30), solver::cUNKNOWN_MINES);
  EXPECT_EQ(solver::StandardMineCount(10, 10), solver::cUNKNOWN_MINES);
}

}  // namespace

namespace {

TEST(Guess, RevealChancesOfEachNumber) {
  // "#1#1#F##" with 3 mines: the layouts {B, 7}, {B, 8} and {A, C}, equally likely.
  const TBoardMap map = AsciiBoard({"#1#1#F##"});
  const std::vector<double> seven = solver::RevealChances(map, 3, 7, 1);
  const std::vector<double> expectSeven = {0, 1.0 / 3, 1.0 / 3, 0, 0, 0, 0, 0, 0};  // flag + mine on 8, or flag only
  const std::vector<double> a = solver::RevealChances(map, 3, 1, 1);
  const std::vector<double> expectA = {2.0 / 3, 0, 0, 0, 0, 0, 0, 0, 0};  // its only neighbour is the 1
  for (int v = 0; v <= 8; ++v) {
    EXPECT_NEAR(seven[v], expectSeven[v], 1e-12) << v;
    EXPECT_NEAR(a[v], expectA[v], 1e-12) << v;
  }
  // Unknown total: no layouts to count.
  const std::vector<double> none = solver::RevealChances(map, solver::cUNKNOWN_MINES, 7, 1);
  for (double c : none) EXPECT_EQ(c, 0.0);
}

TEST(Guess, FullSolverGuessesTheSafestCell) {
  // 4 mines: A, C and the free cells are mines with chance 2/3, B with 1/3.
  const solver::TDecision d = solver::SolveFull(AsciiBoard({"#1#1#F##"}), 4);
  ASSERT_EQ(d.Outcome, solver::TOutcome::Guess);
  ASSERT_EQ(d.Moves.size(), 1u);
  EXPECT_EQ(d.Moves[0], Open(3, 1));
  EXPECT_NEAR(d.SafeChance, 2.0 / 3, 1e-12);
  EXPECT_EQ(d.Kind, solver::TGuessKind::Endgame);  // a few layouts: the exact search chose it
  // Proved moves come first and are never mixed with a guess.
  const solver::TDecision proved = solver::SolveFull(AsciiBoard({"#1#1#F##"}), 2);
  EXPECT_EQ(proved.Outcome, solver::TOutcome::Proved);
  EXPECT_EQ(proved.Kind, solver::TGuessKind::None);
  EXPECT_EQ(proved.Moves.size(), 5u);
  EXPECT_EQ(solver::SolveFull(AsciiBoard({"F1F"}), 2).Outcome, solver::TOutcome::Inconsistent);
}

TEST(Guess, AvoidsTheCellAMovedMineGoesTo) {
  // One mine on one of the two top cells. After a first click on (2,2) the layout with the mine on
  // (1,1), the first cell a moved mine goes to, came from two first layouts: it is twice as likely.
  const TBoardMap board = AsciiBoard({"##", "11"});
  const solver::TDecision even = solver::SolveFull(board, 1);
  ASSERT_EQ(even.Outcome, solver::TOutcome::Guess);
  EXPECT_NEAR(even.SafeChance, 0.5, 1e-12);
  const solver::TDecision moved = solver::SolveFull(board, 1, {2, 2});
  ASSERT_EQ(moved.Outcome, solver::TOutcome::Guess);
  ASSERT_EQ(moved.Moves.size(), 1u);
  EXPECT_EQ(moved.Moves[0], Open(2, 1));
  EXPECT_NEAR(moved.SafeChance, 2.0 / 3, 1e-12);
}

}  // namespace

namespace {

TEST(Analysis, AGroupOverTheBudgetKeepsOnlyWhatSingleNumbersProve) {
  // 1-2-1 needs the numbers together; with a budget of 3 nodes nothing of it is proved.
  const solver::TAnalysis a = solver::Analyse(AsciiBoard({"###", "121", "000"}), 2, 3);
  ASSERT_TRUE(a.Consistent);
  EXPECT_FALSE(a.Exact);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(a.Fact(c, 1), solver::TCellFact::Unknown) << c;
  // A number whose flags are all placed still proves its other cells safe, budget or not.
  const solver::TAnalysis b = solver::Analyse(AsciiBoard({"#1F##", "##2#."}), solver::cUNKNOWN_MINES, 1);
  EXPECT_FALSE(b.Exact);
  EXPECT_EQ(b.Fact(1, 1), solver::TCellFact::Safe);
  EXPECT_EQ(b.Fact(1, 2), solver::TCellFact::Safe);
  EXPECT_EQ(b.Fact(2, 2), solver::TCellFact::Safe);
  const solver::TAnalysis full = solver::Analyse(AsciiBoard({"###", "121", "000"}), 2);
  EXPECT_TRUE(full.Exact);
  EXPECT_EQ(full.Fact(2, 1), solver::TCellFact::Safe);
}

}  // namespace

namespace {

TEST(Guess, PrefersTheCellThatSettlesTheOtherPair) {
  // "A 1 B C 1 X", 2 mines: one in {A, B}, one in {C, X}, four layouts, every cell one half.
  // Opening B or C, if safe, shows the other pair's mine, so half the layouts are won; opening A
  // or X shows nothing new and leaves a second 50/50 (a quarter won). Fewest closed neighbours
  // alone would pick A.
  const solver::TDecision d = solver::SolveFull(AsciiBoard({"#1##1#"}), 2);
  ASSERT_EQ(d.Outcome, solver::TOutcome::Guess);
  ASSERT_EQ(d.Moves.size(), 1u);
  EXPECT_TRUE(d.Moves[0] == Open(3, 1) || d.Moves[0] == Open(4, 1)) << Describe(d.Moves);
  EXPECT_NEAR(d.SafeChance, 0.5, 1e-12);
}

}  // namespace

namespace {

TEST(Guess, TakesAForcedPairBeforeSaferCells) {
  // The 3s leave one mine in A (1,1) or B (1,2), and nothing else touches either: no opening can
  // ever tell them apart, so that guess is taken first, although the eighteen cells right of the
  // flags hold 4 mines (4/18 each) and are safer. (2 x C(18, 4) = 6120 layouts: too many for the
  // endgame search, to which taking the pair first or last is the same.)
  const solver::TDecision forced = solver::SolveFull(AsciiBoard({"#3F#########", "#3F#########"}), 7);
  ASSERT_EQ(forced.Outcome, solver::TOutcome::Guess);
  ASSERT_EQ(forced.Moves.size(), 1u);
  EXPECT_TRUE(forced.Moves[0] == Open(1, 1) || forced.Moves[0] == Open(1, 2)) << Describe(forced.Moves);
  EXPECT_NEAR(forced.SafeChance, 0.5, 1e-12);
  EXPECT_EQ(forced.Kind, solver::TGuessKind::ForcedPair);
  // Here C (1,3) and D (2,3) touch B but not A: opening one of them may tell A and B apart, so the
  // pair is not forced and the safest cells (3/21) come first.
  const solver::TDecision open = solver::SolveFull(AsciiBoard({"#3F#######", "#5F#######", "##F#######"}), 8);
  ASSERT_EQ(open.Outcome, solver::TOutcome::Guess);
  ASSERT_EQ(open.Moves.size(), 1u);
  EXPECT_GE(open.Moves[0].Cell.X, 4) << Describe(open.Moves);
  EXPECT_EQ(open.Kind, solver::TGuessKind::LookAhead);
  EXPECT_NEAR(open.SafeChance, 1.0 - 3.0 / 21, 1e-12);
}

}  // namespace

namespace {

// The board with v written in at (col, row): how many safe cells it proves that have an undecided
// closed neighbour, and the safeties of its undecided cells, safest first.
struct TAfter {
  int Proved = 0;
  std::vector<double> Safeties;
};

TAfter After(const TBoardMap& map, int mines, int col, int row, int v) {
  TBoardMap next = map;
  next[row][col] = static_cast<std::uint8_t>(v);
  const solver::TAnalysis a = solver::Analyse(next, mines);
  TAfter after;
  for (int r = 1; r <= a.Rows; ++r) {
    for (int c = 1; c <= a.Columns; ++c) {
      bool tells = false;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          tells = tells || (IsClosedCode(next[r + dr][c + dc]) && a.Fact(c + dc, r + dr) == solver::TCellFact::Unknown);
      after.Proved += a.Fact(c, r) == solver::TCellFact::Safe && tells;
      if (a.Fact(c, r) == solver::TCellFact::Unknown) after.Safeties.push_back(1.0 - a.Chance(c, r));
    }
  }
  std::sort(after.Safeties.rbegin(), after.Safeties.rend());
  return after;
}

// That the full solver's decision on map is one guess of the look-ahead, opening expected.
void ExpectLookAheadGuess(const TBoardMap& map, int mines, solver::TFirstClick first, const TMove& expected) {
  const solver::TDecision d = solver::SolveFull(map, mines, first);
  ASSERT_EQ(d.Outcome, solver::TOutcome::Guess);
  ASSERT_EQ(d.Moves.size(), 1u);
  EXPECT_EQ(d.Kind, solver::TGuessKind::LookAhead);
  EXPECT_EQ(d.Moves[0], expected) << Describe(d.Moves) << " where " << Describe({expected}) << " was expected";
}

// The score of opening (col, row): each number v the cell may show counts with its chance, as the
// blend of the safest and the second safest cell after it, a proved cell (one that can still
// tell something) counting as safe 1: two proved cells 1, one proved cell 0.8 + 0.2 s, none the
// blend of the two safest undecided cells (or the safest alone); a board with nothing undecided
// and nothing proved is won.
double LookAheadScore(const TBoardMap& map, int mines, int col, int row) {
  const std::vector<double> chances = solver::RevealChances(map, mines, col, row);
  double value = 0.0;
  for (int v = 0; v <= 8; ++v) {
    if (chances[v] == 0.0) continue;
    const TAfter after = After(map, mines, col, row, v);
    if (after.Safeties.empty() && after.Proved == 0) {
      value += chances[v];
      continue;
    }
    std::vector<double> best(std::min(after.Proved, 2), 1.0);
    best.insert(best.end(), after.Safeties.begin(), after.Safeties.end());
    const double w = solver::cSECOND_SAFE_SHARE;
    value += chances[v] * (best.size() >= 2 ? (1.0 - w) * best[0] + w * best[1] : best[0]);
  }
  return value;
}

// The fewest safe cells that the board proves after any number (col, row) may show.
int FewestProved(const TBoardMap& map, int mines, int col, int row) {
  const std::vector<double> chances = solver::RevealChances(map, mines, col, row);
  int fewest = 1 << 30;
  for (int v = 0; v <= 8; ++v)
    if (chances[v] > 0.0) fewest = std::min(fewest, After(map, mines, col, row, v).Proved);
  return fewest;
}

TEST(Guess, OfEquallySafeCellsTakesTheOneThatLeavesTheBetterNextGuess) {
  // 6 mines. (3,1) and (5,1) beside the 1 are equally safe and have as many closed neighbours;
  // (5,1) also touches the cells of the 2, so what it shows tells more, and the guess after it is
  // safer (or not needed). Row order alone would take (3,1).
  const TBoardMap map = AsciiBoard({"###1##", "######", "####2#", "######", "######"});
  const solver::TAnalysis a = solver::Analyse(map, 6);
  ASSERT_NEAR(a.Chance(3, 1), a.Chance(5, 1), 1e-12);
  const double left = LookAheadScore(map, 6, 3, 1), right = LookAheadScore(map, 6, 5, 1);
  EXPECT_GT(right, left + 1e-3) << left << " " << right;
  const solver::TDecision d = solver::SolveFull(map, 6);
  ASSERT_EQ(d.Outcome, solver::TOutcome::Guess);
  ASSERT_EQ(d.Moves.size(), 1u);
  EXPECT_EQ(d.Moves[0], Open(5, 1)) << Describe(d.Moves);
  EXPECT_NEAR(d.SafeChance, 1.0 - a.Chance(5, 1), 1e-12);
}

TEST(Guess, OfCellsThatAlwaysProveASafeCellTakesTheOneThatProvesMore) {
  // 9 mines. (6,4) and (7,4) are equally safe, and whatever either shows, the board then proves a
  // safe cell. (7,4) may prove a single one; (6,4), touching both 1s, always proves two or more,
  // which once opened may settle still more. (7,4) has fewer closed neighbours and would win a tie.
  const TBoardMap map = AsciiBoard({"#######", "#####2#", "#####1#", "#######", "#####1#"});
  const solver::TAnalysis a = solver::Analyse(map, 9);
  ASSERT_NEAR(a.Chance(6, 4), a.Chance(7, 4), 1e-12);
  EXPECT_EQ(FewestProved(map, 9, 6, 4), 2);
  EXPECT_EQ(FewestProved(map, 9, 7, 4), 1);
  EXPECT_GT(LookAheadScore(map, 9, 6, 4), LookAheadScore(map, 9, 7, 4) + 1e-3);
  const solver::TDecision d = solver::SolveFull(map, 9);
  ASSERT_EQ(d.Outcome, solver::TOutcome::Guess);
  ASSERT_EQ(d.Moves.size(), 1u);
  EXPECT_EQ(d.Moves[0], Open(6, 4)) << Describe(d.Moves);
}

TEST(Guess, OfEquallySafeCellsPrefersOneThatLeavesSeveralSafeCellsToOneThatLeavesOneAlone) {
  // 10 mines. (5,2), (5,3), (4,4) and (5,4) are equally safe, a mine one time in 12. When (4,4)
  // shows 2 (one time in three) the board's safest cell is safe 0.937 but stands alone, the next
  // ones 0.899; whatever (5,3) shows, it leaves two or more cells as safe as its safest. With the
  // safest cell alone counted, (4,4) scored best and was taken.
  const TBoardMap map = AsciiBoard({"001######", "001######", "1222#####", "##F######", "#########", "#########",
                                    "#########", "#########", "#########"});
  const solver::TAnalysis a = solver::Analyse(map, 10);
  for (const auto& [c, r] : {std::pair{5, 2}, std::pair{4, 4}, std::pair{5, 4}})
    ASSERT_NEAR(a.Chance(c, r), a.Chance(5, 3), 1e-12);
  const TAfter shows2 = After(map, 10, 4, 4, 2);
  ASSERT_EQ(shows2.Proved, 0);
  ASSERT_GE(shows2.Safeties.size(), 2u);
  EXPECT_GT(shows2.Safeties[0], shows2.Safeties[1] + 0.03);
  for (int v = 0; v <= 8; ++v) {
    if (solver::RevealChances(map, 10, 5, 3)[v] == 0.0) continue;
    const TAfter after = After(map, 10, 5, 3, v);
    ASSERT_GE(after.Safeties.size(), 2u) << v;
    EXPECT_NEAR(after.Safeties[0], after.Safeties[1], 1e-12) << v;
  }
  EXPECT_GT(LookAheadScore(map, 10, 5, 3), LookAheadScore(map, 10, 4, 4));
  ExpectLookAheadGuess(map, 10, {}, Open(5, 3));
}

TEST(Guess, InTheOpeningLooksTwoOpeningsAheadAtTheTwoBestCells) {
  // A Beginner opening (10 mines): the four corners show 1. By one look ahead (4,1) scores best
  // and (3,1) next; looked at again, each outcome that proves nothing worth the best score of the
  // guess after it, (3,1) comes out ahead and is taken.
  const TBoardMap map = AsciiBoard({"1#######1", "#########", "#########", "#########", "#########", "#########",
                                    "#########", "#########", "1#######1"});
  EXPECT_GT(LookAheadScore(map, 10, 4, 1), LookAheadScore(map, 10, 3, 1) + 1e-3);
  ExpectLookAheadGuess(map, 10, {}, Open(3, 1));
}

TEST(Guess, TheSecondLookTakesNoCellLessSafeThanTheFirstLooksBest) {
  // An Expert opening on the XP rule, first click (1,1): three corners show 1. A mine under the
  // first click moved to (2,1), so (1,2) beside it is a mine about 0.235 of the time, the far
  // corner (30,16) about 0.205. By one look ahead (30,16) scores best; looked at again, (1,2)
  // would come out ahead, its outcomes proving cells more often, but it is 0.03 less safe.
  std::vector<std::string> rows(16, std::string(30, '#'));
  rows[0][0] = rows[0][29] = rows[15][0] = '1';
  const TBoardMap map = AsciiBoard(rows);
  const solver::TFirstClick first{1, 1};
  const solver::TAnalysis a = solver::Analyse(map, 99, solver::cGROUP_NODE_BUDGET, first);
  EXPECT_GT(a.Chance(1, 2), a.Chance(30, 16) + 0.02);
  ExpectLookAheadGuess(map, 99, first, Open(30, 16));
}

// An Expert board, all closed but the top-left corner: the first click (1,1) opened a 0, and
// (3,3) a 2.
std::vector<std::string> CornerAndATwoRows() {
  std::vector<std::string> rows(16, std::string(30, '#'));
  rows[0][0] = '0', rows[0][1] = '1', rows[1][0] = '1', rows[1][1] = '2', rows[2][2] = '2';
  return rows;
}

TEST(Guess, TheSecondLookWeighsTheFewBestAboutAsSafe) {
  // An Expert opening on the safe rule (CornerAndATwoRows). The safest cells are (4,3) and (3,4)
  // beside the 2, each a mine about 0.185 of the time; the far corner (30,1) is one about 0.206
  // of the time, 0.02 less safe. By one look ahead (4,3) and (3,4) score best, the corner next;
  // looked at again, two openings ahead, the corner comes out ahead of both: it opens an area
  // more often, and what it opens makes the next guess better.
  const TBoardMap map = AsciiBoard(CornerAndATwoRows());
  const solver::TAnalysis a = solver::Analyse(map, 99);
  EXPECT_NEAR(a.Chance(4, 3), a.Chance(3, 4), 1e-9);
  EXPECT_GT(a.Chance(30, 1), a.Chance(4, 3) + 0.015);
  EXPECT_GT(LookAheadScore(map, 99, 3, 4), LookAheadScore(map, 99, 30, 1));
  ExpectLookAheadGuess(map, 99, {}, Open(30, 1));
}

TEST(Guess, TheSecondLookGoesOnPastTheOpening) {
  // The board above with the bottom three rows settled: a row of 30 flagged mines, open cells
  // below it, and 110 mines in all, so that the rest holds about as many mines to a cell as
  // before. 65 numbers are shown, past the opening's 40, and the second look still weighs the
  // corner against the two cells beside the 2, and takes it.
  std::vector<std::string> rows = CornerAndATwoRows();
  rows[13] = std::string(30, 'F');
  rows[14] = "2" + std::string(28, '3') + "2";
  rows[15] = std::string(30, '0');
  const TBoardMap map = AsciiBoard(rows);
  ASSERT_GT(ShownNumbers(map), 40);
  const solver::TAnalysis a = solver::Analyse(map, 110);
  EXPECT_GT(a.Chance(30, 1), a.Chance(4, 3) + 0.015);
  EXPECT_GT(LookAheadScore(map, 110, 3, 4), LookAheadScore(map, 110, 30, 1));
  ExpectLookAheadGuess(map, 110, {}, Open(30, 1));
}

// How many numbers the cell (col, row) may show if it is safe.
int NumbersItMayShow(const TBoardMap& map, int mines, int col, int row) {
  const std::vector<double> chances = solver::RevealChances(map, mines, col, row);
  return static_cast<int>(std::count_if(chances.begin(), chances.end(), [](double p) { return p > 0.0; }));
}

TEST(Guess, LeavesACellThatCanShowOnlyOneNumberWhileAnotherCanTellSomething) {
  // An Expert game's opening (99 mines). The safest undecided cell is B (2,5): one mine lies in A
  // (1,5) or B, and the 3 at (3,6) makes B a mine only if (4,6) is safe. B's other neighbours are
  // open or flagged, so if B is safe A is the mine and B shows 3, whatever else lies where:
  // opening it tells nothing, while opening another cell first may settle (4,6) and with it B.
  // Weighed like the others, B would be taken here.
  // clang-format off
  const TBoardMap map = AsciiBoard({
      "000001########################",
      "000002########################",
      "122102F#######################",
      "2FF113########################",
      "##322F########################",
      "233##34#######################",
      "1FF22F########################",
      "354223########################",
      "FFF22F########################",
      "##4##3########################",
      "##############################",
      "##############################",
      "##############################",
      "##############################",
      "##############################",
      "##############################",
  });
  // clang-format on
  const solver::TAnalysis a = solver::Analyse(map, 99);
  ASSERT_EQ(a.Fact(2, 5), solver::TCellFact::Unknown);
  for (int r = 1; r <= 16; ++r) {
    for (int c = 1; c <= 30; ++c) {
      if (a.Fact(c, r) != solver::TCellFact::Unknown) continue;
      ASSERT_LE(a.Chance(2, 5), a.Chance(c, r) + 1e-12) << c << "," << r;
    }
  }
  EXPECT_EQ(NumbersItMayShow(map, 99, 2, 5), 1);
  const solver::TDecision d = solver::SolveFull(map, 99);
  ASSERT_EQ(d.Outcome, solver::TOutcome::Guess);
  ASSERT_EQ(d.Moves.size(), 1u);
  EXPECT_EQ(d.Kind, solver::TGuessKind::LookAhead);
  EXPECT_FALSE(d.Moves[0] == Open(2, 5)) << Describe(d.Moves);
  EXPECT_GE(NumbersItMayShow(map, 99, d.Moves[0].Cell.X, d.Moves[0].Cell.Y), 2) << Describe(d.Moves);
}

}  // namespace

namespace {

TEST(Guess, AProvedCellCountsOnlyWhileItCanStillTellSomething) {
  // A Beginner game (10 mines). If (3,6) shows 6, the mines left all lie around it and next to
  // the numbers, and every cell far from them is proved safe; those whose neighbours are all
  // decided show a number known already, and open nothing new.
  const TBoardMap map = AsciiBoard({"0001#####", "0001#####", "11112####", "1F22#####", "23#######", "#########",
                                    "#########", "#########", "#########"});
  const solver::TAnalysis a = solver::Analyse(map, 10);
  TBoardMap board = map;
  const std::array<solver::TReveal, 9> out = solver::RevealOutcomes(board, 10, {}, a, 3, 6, true);
  ASSERT_GT(out[6].Chance, 0.0);
  TBoardMap six = map;
  six[6][3] = 6;
  const solver::TAnalysis b = solver::Analyse(six, 10);
  int proved = 0;
  for (int r = 1; r <= b.Rows; ++r)
    for (int c = 1; c <= b.Columns; ++c) proved += b.Fact(c, r) == solver::TCellFact::Safe;
  EXPECT_EQ(proved, 48);
  EXPECT_EQ(out[6].Proved, 10);  // those beside the numbers' cells, which stay undecided
}

TEST(Guess, AnOutcomeThatProvesOneCellIsWorthWhatOpeningThatCellIsWorth) {
  // A Beginner game (10 mines). For every closed cell and number that proves exactly one cell,
  // the outcome's worth is that of the proved cell's own outcomes on the board with the number
  // written, weighed by their chances (the proved cell is safe, so they add up to 1).
  const TBoardMap map = AsciiBoard({"0001#####", "0001#####", "11112####", "1F22#####", "23#######", "#########",
                                    "#########", "#########", "#########"});
  const solver::TAnalysis a = solver::Analyse(map, 10);
  TBoardMap board = map;
  int seen = 0;
  for (int row = 1; row <= 9; ++row) {
    for (int col = 1; col <= 9; ++col) {
      if (a.Fact(col, row) != solver::TCellFact::Unknown) continue;
      const std::array<solver::TReveal, 9> out = solver::RevealOutcomes(board, 10, {}, a, col, row, true);
      EXPECT_EQ(board, map);
      for (int v = 0; v <= 8; ++v) {
        const solver::TReveal& o = out[v];
        if (o.Chance <= 0.0) continue;
        if (o.Proved != 1) {
          EXPECT_LT(o.OpenedWorth, 0.0) << col << "," << row << " shows " << v;
          continue;
        }
        ++seen;
        TBoardMap shown = map;
        shown[row][col] = static_cast<std::uint8_t>(v);
        const solver::TAnalysis b = solver::Analyse(shown, 10);
        int pc = 0, pr = 0;  // the proved cell with an undecided neighbour
        auto undecided = [&](int c, int r) {
          return IsClosedCode(shown[r][c]) && b.Fact(c, r) == solver::TCellFact::Unknown;
        };
        for (int r = 1; r <= 9; ++r)
          for (int c = 1; c <= 9; ++c)
            for (int dr = -1; dr <= 1 && b.Fact(c, r) == solver::TCellFact::Safe; ++dr)
              for (int dc = -1; dc <= 1; ++dc)
                if ((dr || dc) && undecided(c + dc, r + dr)) pc = c, pr = r;
        ASSERT_GT(pc, 0) << col << "," << row << " shows " << v;
        const std::array<solver::TReveal, 9> next = solver::RevealOutcomes(shown, 10, {}, b, pc, pr, true);
        double chance = 0.0, worth = 0.0;
        for (solver::TReveal n : next) {
          n.OpenedWorth = -1.0;  // one level only: the proved cell's outcomes keep the blend
          chance += n.Chance;
          worth += n.Chance * solver::RevealWorth(n);
        }
        EXPECT_NEAR(chance, 1.0, 1e-9);
        EXPECT_NEAR(o.OpenedWorth, worth, 1e-9) << col << "," << row << " shows " << v;
        EXPECT_NEAR(solver::RevealWorth(o), o.OpenedWorth, 1e-12);
      }
      // without the look-ahead nothing is worked out
      for (const solver::TReveal& o : solver::RevealOutcomes(board, 10, {}, a, col, row, false))
        EXPECT_LT(o.OpenedWorth, 0.0);
    }
  }
  EXPECT_GT(seen, 0);
}

TEST(Guess, AnOutcomeIsWorthTheBlendOfItsTwoSafestCellsAProvedCellSafeOne) {
  const double w = solver::cSECOND_SAFE_SHARE;
  struct {
    int Proved, Undecided;
    double NextSafe, SecondSafe, Worth;
  } cases[] = {
      {0, 5, 0.7, 0.7, 0.7},            // nothing proved: the next guess
      {0, 5, 0.7, 0.5, 0.7 - w * 0.2},  // its safest cell stands alone
      {0, 1, 0.7, 0.0, 0.7},            // one undecided cell
      {1, 5, 0.7, 0.5, 1 - w * 0.3},    // one proved cell: the safest of the blend, the next guess the second
      {1, 0, 0.0, 0.0, 1 - w},          // one proved cell, nothing undecided
      {2, 5, 0.7, 0.5, 1.0},            // two proved cells
      {3, 0, 0.0, 0.0, 1.0},            // proved cells, none undecided
      {0, 0, 0.0, 0.0, 1.0},            // every closed cell a mine: won
  };
  for (const auto& c : cases) {
    solver::TReveal r;
    r.Chance = 0.5;
    r.Proved = c.Proved;
    r.Undecided = c.Undecided;
    r.NextSafe = c.NextSafe;
    r.SecondSafe = c.SecondSafe;
    EXPECT_NEAR(solver::RevealWorth(r), c.Worth, 1e-12) << c.Proved << " " << c.Undecided << " " << c.SecondSafe;
  }
}

}  // namespace
