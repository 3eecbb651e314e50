// The simulator's first-click rules: the layouts it draws under the safe and the zero rules, and
// the model of the layouts that the full solver is given under each rule, checked against exact
// counts of every layout the rule can lead to.
#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "solver/small_board.h"
#include "play/simulate.h"
#include "solver/solver.h"

namespace {

// col, row: the first click, counted from 0 as the game counts.
sim::TSimConfig Config(int width, int height, int mines, sim::TRules rules, int col, int row) {
  sim::TSimConfig config;
  config.Width = width, config.Height = height, config.Mines = config.KnownMines = mines;
  config.Rules = rules, config.FirstClick = TMapCell{col + 1, row + 1};
  return config;
}

// The cells the rules keep free of mines (col, row from 0): the first click, and under the zero
// rules its neighbours.
bool KeptFree(const sim::TSimConfig& config, int col, int row) {
  const int reach = config.Rules == sim::TRules::Zero ? 1 : 0;
  return std::abs(col + 1 - config.FirstClick.X) <= reach && std::abs(row + 1 - config.FirstClick.Y) <= reach;
}

struct TLayoutCase {
  const char* Name;
  sim::TRules Rules;
  int Width, Height, Mines, Col, Row;
};

// Every drawn layout has the mine count and no mine where the rules keep the cell free; on a board
// small enough, every layout the rules allow comes up about equally often (a chi-square test over
// all of them; the seeds are fixed, so the outcome is too).
TEST(RulesLayout, KeepsTheRulesCellsFreeAndDrawsEveryAllowedLayoutAlike) {
  const TLayoutCase cases[] = {
      {"safe, corner", sim::TRules::Safe, 4, 3, 3, 0, 0},  // 11 cells open to mines: 165 layouts
      {"safe, inside", sim::TRules::Safe, 4, 3, 3, 2, 1},  // the same count, another cell kept
      {"zero, corner", sim::TRules::Zero, 4, 4, 3, 0, 0},  // 12 cells: 220 layouts
      {"zero, inside", sim::TRules::Zero, 4, 4, 3, 1, 1},  // 7 cells: 35 layouts
      {"zero, edge", sim::TRules::Zero, 5, 4, 4, 4, 2},    // 14 cells: 1001 layouts
  };
  for (const TLayoutCase& t : cases) {
    const sim::TSimConfig config = Config(t.Width, t.Height, t.Mines, t.Rules, t.Col, t.Row);
    int open = 0;
    for (int r = 0; r < t.Height; ++r)
      for (int c = 0; c < t.Width; ++c) open += !KeptFree(config, c, r);
    double layouts = 1;
    for (int k = 0; k < t.Mines; ++k) layouts = layouts * (open - k) / (k + 1);

    std::map<std::string, int> seen;
    const int draws = static_cast<int>(layouts) * 200;
    for (int i = 0; i < draws; ++i) {
      const std::vector<std::string> rows = sim::RulesLayout(config, sim::GameSeed(77, static_cast<std::uint64_t>(i)));
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(t.Height)) << t.Name;
      std::string flat;
      int mines = 0;
      for (int r = 0; r < t.Height; ++r) {
        ASSERT_EQ(rows[r].size(), static_cast<std::size_t>(t.Width)) << t.Name;
        for (int c = 0; c < t.Width; ++c) {
          const bool mine = rows[r][c] == '*';
          mines += mine;
          ASSERT_FALSE(mine && KeptFree(config, c, r)) << t.Name << ": a mine on " << c << "," << r;
        }
        flat += rows[r];
      }
      ASSERT_EQ(mines, t.Mines) << t.Name;
      ++seen[flat];
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(layouts)) << t.Name << ": every allowed layout comes up";
    // Chi-square over the layouts, 200 expected each; its mean is layouts - 1 and its standard
    // deviation about sqrt(2 (layouts - 1)): six of those above the mean fails.
    double chi = 0;
    for (const auto& entry : seen) chi += (entry.second - 200.0) * (entry.second - 200.0) / 200.0;
    EXPECT_LT(chi, layouts - 1 + 6 * std::sqrt(2 * (layouts - 1))) << t.Name;
  }
}

using namespace small_board;

struct TModelCase {
  const char* Name;
  sim::TRules Rules;
  int Col, Row;  // the first click, from 0
};

class SolverModel : public ::testing::TestWithParam<TModelCase> {};

// Each rule with a first click in a corner and one inside the board (the zero rules' neighbours
// then leave 11 cells to the mines).
INSTANTIATE_TEST_SUITE_P(Rules, SolverModel,
                         ::testing::Values(TModelCase{"XpCorner", sim::TRules::Xp, 4, 3},
                                           TModelCase{"XpInside", sim::TRules::Xp, 2, 1},
                                           TModelCase{"SafeCorner", sim::TRules::Safe, 0, 0},
                                           TModelCase{"SafeInside", sim::TRules::Safe, 2, 1},
                                           TModelCase{"ZeroCorner", sim::TRules::Zero, 4, 3},
                                           TModelCase{"ZeroInside", sim::TRules::Zero, 2, 1}),
                         [](const ::testing::TestParamInfo<TModelCase>& info) { return std::string(info.param.Name); });

// Every layout the rule can lead to, with how many of the game's first layouts lead to it (one
// each where the mines are drawn straight from the allowed cells).
std::map<TLayout, int> LayoutsUnderRules(const sim::TSimConfig& config) {
  if (config.Rules == sim::TRules::Xp) return LayoutsAfterFirstClick(config.FirstClick.X - 1, config.FirstClick.Y - 1);
  std::map<TLayout, int> layouts;
  TLayout kept = 0;
  for (int i = 0; i < kCells; ++i)
    if (KeptFree(config, i % kCols, i / kCols)) kept |= TLayout{1} << i;
  for (TLayout bits = 0; bits < (TLayout{1} << kCells); ++bits) {
    if (std::bitset<kCells>(bits).count() == kMines && !(bits & kept)) layouts[bits] = 1;
  }
  return layouts;
}

// The chances the analysis gives with what the simulator tells the solver of the first click equal
// the exact chances under the rule played; and they differ from those of the other model of the
// first click on these boards, so a rule given the wrong model fails.
TEST_P(SolverModel, ChancesAreThoseOfTheRulePlayed) {
  const TModelCase& t = GetParam();
  const sim::TSimConfig config = Config(kCols, kRows, kMines, t.Rules, t.Col, t.Row);
  const solver::TFirstClick given = sim::SolverFirstClick(config);
  const solver::TFirstClick other = !given.Known() ? solver::TFirstClick{t.Col + 1, t.Row + 1} : solver::TFirstClick{};
  const TWeighedLayouts after(LayoutsUnderRules(config));
  std::mt19937 rng(11);
  std::vector<int> firstOpen;
  for (int i = 0; i < kCells; ++i)
    if (KeptFree(config, i % kCols, i / kCols)) firstOpen.push_back(i);
  int wrongModelDiffers = 0;
  for (int boards = 0; boards < 40; ++boards) {
    const TLayout truth = after.Draw(rng);
    const TBoardMap map = Board(truth, OpenSomeMore(truth, firstOpen, 3, rng));
    double total = 0.0;
    const std::vector<double> exact = after.MineChances(map, total);
    const solver::TAnalysis a = solver::Analyse(map, kMines, solver::cGROUP_NODE_BUDGET, given);
    const solver::TAnalysis b = solver::Analyse(map, kMines, solver::cGROUP_NODE_BUDGET, other);
    ASSERT_TRUE(a.Consistent);
    ASSERT_GT(total, 0.0);
    bool differs = false;
    for (int i = 0; i < kCells; ++i) {
      const int col = i % kCols + 1, row = i / kCols + 1;
      if (map[row][col] != cCELL_CLOSED) continue;
      EXPECT_NEAR(a.Chance(col, row), exact[i], 1e-9) << "board " << boards << " cell " << i;
      differs |= std::fabs(b.Chance(col, row) - exact[i]) > 1e-3;
    }
    wrongModelDiffers += differs;
  }
  EXPECT_GE(wrongModelDiffers, 5) << "of 40 boards";
}

}  // namespace
