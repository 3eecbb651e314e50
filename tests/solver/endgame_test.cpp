// The endgame search against a plain recursion over every layout, on boards with more layouts
// than one machine word holds: the chance of winning after opening each closed cell must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ascii_board.h"
#include "solver/constraints.h"
#include "solver/endgame.h"
#include "solver/solver.h"

namespace {

constexpr int kMineShown = 9;

// Every layout of the board's closed cells that fits its numbers, with what each closed cell
// shows in it (kMineShown for a mine) and its weight.
struct TLayouts {
  std::vector<std::pair<int, int>> Closed;  // (col, row) from 1
  std::vector<std::vector<int>> Shows;      // [layout][closed cell]
  std::vector<double> Weight;
};

TLayouts Enumerate(const TBoardMap& map, int mines, solver::TFirstClick first) {
  TLayouts out;
  const int rows = static_cast<int>(map.size()) - 2, cols = static_cast<int>(map[0].size()) - 2;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (map[r][c] == cCELL_CLOSED) out.Closed.push_back({c, r});
  const int n = static_cast<int>(out.Closed.size());
  for (unsigned bits = 0; bits < (1u << n); ++bits) {
    std::vector<std::vector<int>> mine(rows + 2, std::vector<int>(cols + 2, 0));
    int count = 0;
    for (int i = 0; i < n; ++i)
      if (bits >> i & 1) mine[out.Closed[i].second][out.Closed[i].first] = 1, ++count;
    if (count != mines) continue;
    auto around = [&](int c, int r) {
      int m = 0;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) m += (dr || dc) && mine[r + dr][c + dc];
      return m;
    };
    bool fits = true;
    for (int r = 1; r <= rows && fits; ++r)
      for (int c = 1; c <= cols && fits; ++c)
        if (map[r][c] <= 8) fits = around(c, r) == map[r][c];
    if (!fits) continue;
    std::vector<int> shows(n);
    for (int i = 0; i < n; ++i) {
      const auto [c, r] = out.Closed[i];
      shows[i] = mine[r][c] ? kMineShown : around(c, r);
    }
    // A moved first-click mine: 1 + the mines that lead the row-by-row order, the click left out.
    double weight = 1.0;
    if (first.Known()) {
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
          if (c == first.Col && r == first.Row) continue;
          if (!mine[r][c]) goto done;
          weight += 1.0;
        }
    done:;
    }
    out.Shows.push_back(shows);
    out.Weight.push_back(weight);
  }
  return out;
}

// The weight the best play wins from a set of layouts: one layout left is a win; otherwise open the
// closed cell that does best, losing the layouts where it is a mine.
class TBestPlay {
 public:
  explicit TBestPlay(const TLayouts& layouts) : L(layouts) {}

  double Open(const std::vector<int>& set, std::size_t cell) {
    std::map<int, std::vector<int>> parts;
    for (int l : set) parts[L.Shows[l][cell]].push_back(l);
    double won = 0.0;
    for (const auto& [shows, part] : parts)
      if (shows != kMineShown) won += Value(part);
    return won;
  }

  double Value(const std::vector<int>& set) {
    if (set.size() == 1) return L.Weight[set[0]];
    const auto hit = Memo.find(set);
    if (hit != Memo.end()) return hit->second;
    double best = 0.0;
    for (std::size_t cell = 0; cell < L.Closed.size(); ++cell) {
      bool tells = false;
      for (int l : set) tells = tells || L.Shows[l][cell] != L.Shows[set[0]][cell];
      if (tells) best = std::max(best, Open(set, cell));
    }
    return Memo[set] = best;
  }

 private:
  const TLayouts& L;
  std::map<std::vector<int>, double> Memo;
};

struct TEndgameCase {
  const char* Name;
  std::vector<std::string> Board;
  int Mines;
  solver::TFirstClick First;
};

class EndgameCases : public ::testing::TestWithParam<TEndgameCase> {};

TEST_P(EndgameCases, WinChanceOfEveryCellEqualsThePlainRecursion) {
  const TEndgameCase& t = GetParam();
  const TBoardMap map = AsciiBoard(t.Board);
  const TLayouts layouts = Enumerate(map, t.Mines, t.First);
  ASSERT_GT(layouts.Shows.size(), 64u);  // more than one word of layouts
  ASSERT_LE(layouts.Shows.size(), 4096u);
  std::vector<int> all(layouts.Shows.size());
  double total = 0.0;
  for (std::size_t l = 0; l < all.size(); ++l) {
    all[l] = static_cast<int>(l);
    total += layouts.Weight[l];
  }
  TBestPlay best(layouts);
  for (std::size_t cell = 0; cell < layouts.Closed.size(); ++cell) {
    const auto [c, r] = layouts.Closed[cell];
    const double expected = best.Open(all, cell) / total;
    EXPECT_NEAR(solver::EndgameWinChance(map, t.Mines, c, r, t.First), expected, 1e-12) << "cell " << c << "," << r;
  }
  // A cell that is not closed has no value.
  EXPECT_EQ(solver::EndgameWinChance(map, t.Mines, layouts.Closed[0].first, layouts.Closed[0].second + 100, t.First),
            -1.0);
}

INSTANTIATE_TEST_SUITE_P(Boards, EndgameCases,
                         ::testing::Values(
                             // 126 layouts: four mines anywhere on nine closed cells.
                             TEndgameCase{"NoNumbers", {"###", "###", "###"}, 4, {}},
                             // 168 layouts: the 1 holds one of its three cells, three more mines elsewhere; the first
                             // click on the 1 sent any mine under it to the top-left.
                             TEndgameCase{"FirstClickWeights", {"####", "####", "###1"}, 4, {4, 3}},
                             // 792 layouts, thirteen words: five mines anywhere on twelve closed cells.
                             TEndgameCase{"ManyWords", {"####", "####", "####"}, 5, {}},
                             // 224 layouts: two numbers of no shared cell need all three mines, so the
                             // listing drops every branch that spends one elsewhere before they are met.
                             TEndgameCase{"NumbersNeedEveryMine", {"#######", "#2###1#", "#######"}, 3, {}},
                             // 400 layouts: the 2 and the 1 share a column, and a mine is left for the
                             // cells beyond them.
                             TEndgameCase{"NumbersShareCells", {"#####", "#2#1#", "#####", "#####"}, 4, {}},
                             // 1,025 layouts, one more than the smaller sets hold, and the last one listed
                             // is the one too many: the listing must count it.
                             TEndgameCase{"OneOverTheSmallSets", {"##2###", "#3##4#", "######"}, 7, {}},
                             // 3003 layouts, 47 words: five mines anywhere on fifteen closed cells.
                             TEndgameCase{"ThreeThousandLayouts", {"#####", "#####", "#####"}, 5, {}}),
                         [](const ::testing::TestParamInfo<TEndgameCase>& info) {
                           return std::string(info.param.Name);
                         });

// A region played on its own: its layouts of every count of mines, each count weighed as the
// rest of the board would weigh it. The cell chosen must win as much weight as the best play.
TEST(Endgame, RegionSearchWinsWhatTheBestPlayWinsOverWeighedCountsOfMines) {
  const TBoardMap map = AsciiBoard({"#####", "#2#1#", "#####"});
  const std::vector<int> weightByMines = {0, 0, 7, 3, 1};  // 2, 3 or 4 mines
  TLayouts layouts;
  for (int k = 0; k < static_cast<int>(weightByMines.size()); ++k) {
    if (weightByMines[k] == 0) continue;
    const TLayouts withK = Enumerate(map, k, {});
    layouts.Closed = withK.Closed;
    layouts.Shows.insert(layouts.Shows.end(), withK.Shows.begin(), withK.Shows.end());
    layouts.Weight.insert(layouts.Weight.end(), withK.Shows.size(), weightByMines[k]);
  }
  ASSERT_GT(layouts.Shows.size(), 64u);
  std::vector<int> all(layouts.Shows.size());
  for (std::size_t l = 0; l < all.size(); ++l) all[l] = static_cast<int>(l);
  TBestPlay best(layouts);
  double bestWon = 0.0;
  std::map<std::pair<int, int>, double> won;
  for (std::size_t cell = 0; cell < layouts.Closed.size(); ++cell) {
    won[layouts.Closed[cell]] = best.Open(all, cell);
    bestWon = std::max(bestWon, won[layouts.Closed[cell]]);
  }
  // Weighed alike, the counts of mines would make another cell best.
  TLayouts alike = layouts;
  std::fill(alike.Weight.begin(), alike.Weight.end(), 1.0);
  TBestPlay alikePlay(alike);
  double plainBest = 0.0;
  std::size_t plainCell = 0;
  for (std::size_t cell = 0; cell < alike.Closed.size(); ++cell) {
    const double v = alikePlay.Open(all, cell);
    if (v > plainBest + 1e-9) plainBest = v, plainCell = cell;
  }
  ASSERT_LT(won[alike.Closed[plainCell]], bestWon - 1e-9);
  const solver::TBoardConstraints b = solver::BuildConstraints(map);
  const solver::TAnalysis a = solver::Analyse(map, 3);
  const int cell = solver::RegionBestCell(b, b.Closed, weightByMines, a);
  ASSERT_GE(cell, 0);
  const std::pair<int, int> chosen{cell % b.Stride, cell / b.Stride};
  EXPECT_NEAR(won[chosen], bestWon, 1e-9);
  // The same board with only the count of 3 weighed is the plain endgame of 3 mines.
  const int three = solver::RegionBestCell(b, b.Closed, {0, 0, 0, 1}, a);
  const int plain = solver::EndgameBestCell(b, 3, {}, a);
  ASSERT_GE(plain, 0);
  EXPECT_NEAR(solver::EndgameWinChance(map, 3, three % b.Stride, three / b.Stride),
              solver::EndgameWinChance(map, 3, plain % b.Stride, plain / b.Stride), 1e-12);
}

TEST(Endgame, ARegionThatANumberLinksToTheRestHasNoSearch) {
  // The 1 names (1,1), (2,1) and (2,2): the first two alone are no region of their own.
  const TBoardMap map = AsciiBoard({"###", "1##"});
  const solver::TBoardConstraints b = solver::BuildConstraints(map);
  const solver::TAnalysis a = solver::Analyse(map, 2);
  EXPECT_EQ(solver::RegionBestCell(b, {1 * b.Stride + 1, 1 * b.Stride + 2}, {0, 1, 1}, a), -1);
  const int cell = solver::RegionBestCell(b, b.Closed, {0, 1, 1}, a);
  EXPECT_NE(std::find(b.Closed.begin(), b.Closed.end(), cell), b.Closed.end());
}

TEST(Endgame, SettlesABoardOfManyClosedCellsByOpeningCertainlySafeCellsFirst) {
  // 32 closed cells over a row of 1s, five mines. Searched cell by cell, without first opening a
  // cell that is safe in every layout of a set, this board ran out of the search's states.
  const TBoardMap map = AsciiBoard({"########", "########", "########", "########", "11111111", "........"});
  const solver::TAnalysis a = solver::Analyse(map, 5);
  ASSERT_TRUE(a.Consistent);
  ASSERT_TRUE(a.HasLogLayouts);
  ASSERT_LE(a.LogLayouts, std::log(1024.0));
  const double won = solver::EndgameWinChance(map, 5, 1, 1);
  EXPECT_GT(won, 0.0);
  EXPECT_LE(won, 1.0 - a.Chance(1, 1) + 1e-12);  // it cannot win where (1,1) is a mine
}

TEST(Endgame, BoardsBeyondItsReachHaveNoValue) {
  // C(16, 6) = 8008 layouts: more than the search takes.
  EXPECT_EQ(solver::EndgameWinChance(AsciiBoard({"####", "####", "####", "####"}), 6, 1, 1), -1.0);
  // No total: no layouts to count.
  EXPECT_EQ(solver::EndgameWinChance(AsciiBoard({"###", "###", "###"}), solver::cUNKNOWN_MINES, 1, 1), -1.0);
}

}  // namespace
