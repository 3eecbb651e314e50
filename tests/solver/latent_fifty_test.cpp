// The guess stage's latent 50/50s: each cell's share against an exact count over every layout of
// a small board, and the guess it changes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ascii_board.h"
#include "core/move.h"
#include "solver/guess.h"

namespace {

// A cell counted from 1, column then row.
struct TCell {
  int Col;
  int Row;
};

// The share of the layouts of board (mines in all) in which every cell of mines is a mine and
// every cell of safe is not, counted over every placement of the mines left on the closed cells.
double ExactShare(const std::vector<std::string>& board, int mines, const std::vector<TCell>& mine,
                  const std::vector<TCell>& safe) {
  const int rows = static_cast<int>(board.size()), cols = static_cast<int>(board[0].size());
  std::vector<TCell> closed;
  int flags = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (board[r][c] == '#') closed.push_back({c + 1, r + 1});
      flags += board[r][c] == 'F';
    }
  auto isMine = [&](const std::vector<char>& on, int c, int r) {
    if (c < 1 || r < 1 || c > cols || r > rows) return false;
    if (board[r - 1][c - 1] == 'F') return true;
    for (std::size_t k = 0; k < closed.size(); ++k)
      if (closed[k].Col == c && closed[k].Row == r) return on[k] != 0;
    return false;
  };
  double fitting = 0.0, event = 0.0;
  for (unsigned bits = 0; bits < (1u << closed.size()); ++bits) {
    std::vector<char> on(closed.size());
    int count = flags;
    for (std::size_t k = 0; k < closed.size(); ++k) count += on[k] = (bits >> k) & 1;
    if (count != mines) continue;
    bool fits = true;
    for (int r = 1; r <= rows && fits; ++r)
      for (int c = 1; c <= cols && fits; ++c) {
        const char ch = board[r - 1][c - 1];
        if (ch < '0' || ch > '8') continue;
        int around = 0;
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc) around += (dr || dc) && isMine(on, c + dc, r + dr);
        fits = around == ch - '0';
      }
    if (!fits) continue;
    fitting += 1.0;
    bool holds = true;
    for (const TCell& m : mine) holds = holds && isMine(on, m.Col, m.Row);
    for (const TCell& s : safe) holds = holds && !isMine(on, s.Col, s.Row);
    event += holds;
  }
  return fitting > 0.0 ? event / fitting : 0.0;
}

// One cell's expected share: the exact share of the layouts with Mine mines and Safe safe.
struct TExpectedShare {
  TCell Cell;
  std::vector<TCell> Mine;
  std::vector<TCell> Safe;
};

struct TLatentCase {
  const char* Name;
  std::vector<std::string> Board;
  int Mines;
  std::vector<TExpectedShare> Shares;  // every other closed cell has none
};

std::ostream& operator<<(std::ostream& os, const TLatentCase& t) { return os << t.Name; }

class LatentFiftyCases : public ::testing::TestWithParam<TLatentCase> {};

TEST_P(LatentFiftyCases, EachCellHasTheShareOfTheLayoutsThatCloseItsFiftyFifty) {
  const TLatentCase& t = GetParam();
  const TBoardMap map = AsciiBoard(t.Board);
  const solver::TAnalysis a = solver::Analyse(map, t.Mines);
  ASSERT_TRUE(a.Consistent);
  const std::vector<double> shares = solver::LatentFiftyShares(map, t.Mines, {}, a);
  std::vector<double> expected(shares.size(), 0.0);
  for (const TExpectedShare& e : t.Shares) {
    const double exact = ExactShare(t.Board, t.Mines, e.Mine, e.Safe);
    ASSERT_GT(exact, 0.0) << "a case must name layouts that exist";
    const double m = a.Chance(e.Cell.Col, e.Cell.Row);
    expected[e.Cell.Row * a.Stride + e.Cell.Col] = std::min(exact, std::min(m, 1.0 - m));
  }
  for (int r = 1; r <= a.Rows; ++r)
    for (int c = 1; c <= a.Columns; ++c)
      EXPECT_NEAR(shares[r * a.Stride + c], expected[r * a.Stride + c], 1e-9) << "cell " << c << "," << r;
  // Counted for one wanted cell alone, its share is the same.
  for (const TExpectedShare& e : t.Shares) {
    const int i = e.Cell.Row * a.Stride + e.Cell.Col;
    std::vector<char> wanted(shares.size(), 0);
    wanted[i] = 1;
    EXPECT_NEAR(solver::LatentFiftyShares(map, t.Mines, {}, a, &wanted)[i], shares[i], 1e-12)
        << "cell " << e.Cell.Col << "," << e.Cell.Row << " alone";
  }
}

// The boards are made from a layout of mines: the numbers are those it shows.
const TLatentCase kLatentCases[] = {
    // (1,1) and (2,1) are walled in by the board's edges and two flags: the layouts with (1,1) a
    // mine and (2,1) safe count for both. The open (1,3) and (3,3) can tell (1,1) from (1,2),
    // (1,2) from (2,2) and the box's diagonals apart: none for those.
    {"a pair in the corner walled by flags",
     {"##F20", "##F31", "1222#", "#####"},
     5,
     {{{1, 1}, {{1, 1}}, {{2, 1}}}, {{2, 1}, {{1, 1}}, {{2, 1}}}}},
    // The same with (3,2) left closed: the 2 at (4,1) proves it a mine, and a proved mine walls
    // the pair as a flag does; the proved mine itself has no share.
    {"a proved mine as a wall",
     {"##F20", "###31", "1222#", "#####"},
     5,
     {{{1, 1}, {{1, 1}}, {{2, 1}}}, {{2, 1}, {{1, 1}}, {{2, 1}}}}},
    // The 2 x 2 box in the corner, its one inner diagonal neighbour a flag, holds its two mines on
    // one diagonal or the other: every cell shares the layouts of the first.
    {"a box on its diagonal",
     {"##100", "##210", "12F10", "01110"},
     3,
     {{{1, 1}, {{1, 1}, {2, 2}}, {{2, 1}, {1, 2}}},
      {{2, 1}, {{1, 1}, {2, 2}}, {{2, 1}, {1, 2}}},
      {{1, 2}, {{1, 1}, {2, 2}}, {{2, 1}, {1, 2}}},
      {{2, 2}, {{1, 1}, {2, 2}}, {{2, 1}, {1, 2}}}}},
};

INSTANTIATE_TEST_SUITE_P(Boards, LatentFiftyCases, ::testing::ValuesIn(kLatentCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LatentFifty, NoLayoutCountNoShares) {
  const TBoardMap map = AsciiBoard({"##F20", "##F31", "1222#", "#####"});
  const solver::TAnalysis a = solver::Analyse(map, solver::cUNKNOWN_MINES);
  for (double s : solver::LatentFiftyShares(map, solver::cUNKNOWN_MINES, {}, a)) EXPECT_EQ(s, 0.0);
}

TEST(LatentFifty, TheCellItCreditsWinsAsMuchAsTheSaferCell) {
  // An Intermediate game of a run (safe first click at (1,1)), past the opening. In about 16% of
  // the layouts (12,1) is part of a 50/50 that no opening would ever resolve; with that credit
  // the look-ahead took it over (16,12), which scores a little higher without it. The board has
  // 3,720 layouts, so the endgame search plays it now: it values both cells alike (the credit
  // cost nothing here) and takes the safer.
  const std::vector<std::string> rows = {
      "00011100001#####", "0001F111112#####", "0001111F22F3FF##", "000011212F2235##",
      "11101F2222101FF2", "1F1012F2F1001221", "1221023421111000", "12F101FF323F2000",
      "F3220123FF3F2000", "12F1000122212110", "0111000000001F21", "11000011100012##",
      "F222101F111102##", "24FF101111F212F#", "##F42100012##3##", "##22F100001#####"};
  const TBoardMap map = AsciiBoard(rows);
  const solver::TAnalysis a = solver::Analyse(map, 40);
  EXPECT_NEAR(solver::LatentFiftyShares(map, 40, {}, a)[1 * a.Stride + 12], 0.1581, 5e-4);
  const double credited = solver::EndgameWinChance(map, 40, 12, 1), safer = solver::EndgameWinChance(map, 40, 16, 12);
  EXPECT_GT(credited, 0.4);
  EXPECT_NEAR(credited, safer, 1e-9);
  EXPECT_LT(a.Chance(16, 12), a.Chance(12, 1));
  const solver::TDecision d = solver::SolveFull(map, 40);
  ASSERT_EQ(d.Outcome, solver::TOutcome::Guess);
  EXPECT_EQ(d.Kind, solver::TGuessKind::Endgame);
  ASSERT_EQ(d.Moves.size(), 1u);
  EXPECT_EQ(d.Moves[0], (TCellMove{TMapCell{16, 12}, true}));
}

TEST(Guess, CreditsALatentFiftyFiftyWhoseWallsStillNeedTwoMines) {
  // An Expert game of a run (safe first click at (1,1)). (20,16) is in two pairs that only
  // undecided walls tell apart: with (20,15), by (19,14) and (20,14), and with (19,16), by (18,15)
  // and (18,16). In the layouts where a pair's walls are both mines it is a 50/50 no opening
  // resolves: 0.0266 and 0.0060 of them. Counting only pairs whose walls need one more mine,
  // (20,16) had no share and the look-ahead took (3,1), as safe; with its share it is taken.
  // clang-format off
  const std::vector<std::string> rows = {
      "1###############22F101FFF2F221", "################4F310234233F2F", "#################F3222F101F221",
      "################322FF212121100", "#################1123322F10000", "#################2101FF4320000",
      "################3F10134FF10011", "#################43101F321001F", "#################FF22321000133",
      "##################43FF100002FF", "####################32111102F3", "####################1002F20111",
      "###################32102F20111", "####################F2022312F1", "####################F301F2F321",
      "1###################F201122F10"};
  // clang-format on
  const TBoardMap map = AsciiBoard(rows);
  const solver::TDecision d = solver::SolveFull(map, 99);
  ASSERT_EQ(d.Outcome, solver::TOutcome::Guess);
  EXPECT_EQ(d.Kind, solver::TGuessKind::LookAhead);
  ASSERT_EQ(d.Moves.size(), 1u);
  EXPECT_EQ(d.Moves[0], (TCellMove{TMapCell{20, 16}, true}));
  const solver::TAnalysis a = solver::Analyse(map, 99);
  EXPECT_NEAR(solver::LatentFiftyShares(map, 99, {}, a)[16 * a.Stride + 20], 0.0326, 5e-4);
}

}  // namespace
