// The solvers against the truth of many seeded games of the stand-in game: every proved move is
// right, the mine chances equal those of a brute-force count on boards small enough for it, and
// over many games the guesses hit mines as often as their chances say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/game.h"
#include "play/simulate.h"
#include "solver/solver.h"

namespace {

TBoardMap ViewMap(const sapper::TGame& game) {
  TBoardMap map(game.Height() + 2, std::vector<std::uint8_t>(game.Width() + 2, cCELL_BORDER));
  for (int r = 0; r < game.Height(); ++r) {
    for (int c = 0; c < game.Width(); ++c) {
      const char v = game.View(c, r);
      map[r + 1][c + 1] = v >= '0' && v <= '8'    ? static_cast<std::uint8_t>(v - '0')
                          : v == sapper::cvClosed ? cCELL_CLOSED
                          : v == sapper::cvFlag   ? cCELL_FLAG
                                                  : cCELL_MINE;
    }
  }
  return map;
}

// Plays seeded games with the full solver and checks every move that it calls proved (the
// logic solver's moves) against the mines; returns the number of proved moves checked.
int CheckProvedMoves(const sapper::TGameConfig& config, int games) {
  int checked = 0;
  for (int g = 0; g < games; ++g) {
    sapper::TGame game(config, sim::GameSeed(77, g));
    game.Open(0, 0);
    while (game.Status() == sapper::TGameStatus::Playing) {
      const TBoardMap map = ViewMap(game);
      const solver::TDecision logic = solver::SolveLogic(map, config.Mines);
      EXPECT_NE(logic.Outcome, solver::TOutcome::Inconsistent) << "game " << g;
      for (const TCellMove& m : logic.Moves) {
        const bool mine = game.IsMine(m.Cell.X - 1, m.Cell.Y - 1);
        if (m.Open) {
          EXPECT_FALSE(mine) << "game " << g << " opens a mine at " << m.Cell.X << "," << m.Cell.Y;
        } else {
          EXPECT_TRUE(mine) << "game " << g << " flags a safe cell at " << m.Cell.X << "," << m.Cell.Y;
        }
        ++checked;
      }
      // Go on as the full solver would, so that the positions reach far into the game.
      const solver::TDecision d =
          logic.Outcome == solver::TOutcome::Proved ? logic : solver::SolveFull(map, config.Mines);
      if (d.Moves.empty()) break;
      for (const TCellMove& m : d.Moves) {
        if (m.Open) game.Open(m.Cell.X - 1, m.Cell.Y - 1);
        else game.CycleMark(m.Cell.X - 1, m.Cell.Y - 1);
      }
    }
  }
  return checked;
}

TEST(ProvedMoves, NeverOpenAMineNorFlagASafeCell) {
  struct {
    sapper::TGameConfig Config;
    int Games;
  } runs[] = {{sapper::TGameConfig::ForLevel(sapper::TLevel::Beginner), 300},
              {sapper::TGameConfig::ForLevel(sapper::TLevel::Intermediate), 100},
              {sapper::TGameConfig::ForLevel(sapper::TLevel::Expert), 60}};
  for (auto& run : runs) {
    run.Config.Marks = false;
    EXPECT_GT(CheckProvedMoves(run.Config, run.Games), run.Games * 5);
  }
}

TEST(ProvedMoves, LogicNeverLosesAGame) {
  sim::TSimConfig config;
  config.Solver = sim::TSolverKind::Logic;
  config.Games = 300;
  config.Seed = 5;
  for (const auto& size : {std::vector<int>{9, 9, 10}, std::vector<int>{16, 16, 40}, std::vector<int>{30, 16, 99}}) {
    config.Width = size[0], config.Height = size[1], config.Mines = size[2], config.KnownMines = size[2];
    int won = 0;
    for (int i = 0; i < config.Games; ++i) {
      const sim::TGameResult r = sim::PlayGame(config, i);
      EXPECT_FALSE(r.Lost) << "game " << i << " on " << size[0] << "x" << size[1];
      EXPECT_FALSE(r.Inconsistent);
      won += r.Won;
    }
    EXPECT_GT(won, 0);
  }
}

// Exact chances by brute force: every set of the remaining mines on the closed cells that agrees
// with every number, each equally likely.
std::vector<double> BruteChances(const TBoardMap& map, int totalMines, const std::vector<int>& closed, int stride) {
  const int rows = static_cast<int>(map.size()) - 2, cols = stride - 2;
  int flags = 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) flags += map[r][c] == cCELL_FLAG;
  const int remaining = totalMines - flags;
  std::vector<char> mine(map.size() * stride, 0);
  std::vector<double> hits(closed.size(), 0.0);
  double total = 0.0;
  std::vector<int> pick;
  auto consistent = [&]() {
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= cols; ++c) {
        if (map[r][c] > 8) continue;
        int around = 0;
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc)
            around += map[r + dr][c + dc] == cCELL_FLAG || mine[(r + dr) * stride + c + dc];
        if (around != map[r][c]) return false;
      }
    }
    return true;
  };
  auto choose = [&](auto&& self, std::size_t from, int left) -> void {
    if (left == 0) {
      if (!consistent()) return;
      total += 1.0;
      for (int i : pick) hits[i] += 1.0;
      return;
    }
    for (std::size_t i = from; i + left <= closed.size(); ++i) {
      mine[closed[i]] = 1;
      pick.push_back(static_cast<int>(i));
      self(self, i + 1, left - 1);
      pick.pop_back();
      mine[closed[i]] = 0;
    }
  };
  choose(choose, 0, remaining);
  for (double& h : hits) h /= total;
  return hits;
}

TEST(MineChances, EqualABruteForceCountOnSmallBoards) {
  sapper::TGameConfig config = sapper::TGameConfig::Custom(9, 9, 14);
  config.Marks = false;
  int compared = 0;
  for (int g = 0; g < 40 && compared < 60; ++g) {
    sapper::TGame game(config, sim::GameSeed(3, g));
    game.Open(4, 4);
    while (game.Status() == sapper::TGameStatus::Playing) {
      const TBoardMap map = ViewMap(game);
      const solver::TAnalysis a = solver::Analyse(map, config.Mines);
      ASSERT_TRUE(a.Consistent);
      std::vector<int> closed;
      for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
          if (map[r][c] == cCELL_CLOSED) closed.push_back(r * a.Stride + c);
      if (closed.size() <= 24) {
        const std::vector<double> brute = BruteChances(map, config.Mines, closed, a.Stride);
        for (std::size_t i = 0; i < closed.size(); ++i) {
          ASSERT_NEAR(a.MineChance[closed[i]], brute[i], 1e-9) << "game " << g << " cell " << closed[i];
          if (brute[i] == 0.0) {
            EXPECT_EQ(a.Facts[closed[i]], solver::TCellFact::Safe);
          }
          if (brute[i] == 1.0) {
            EXPECT_EQ(a.Facts[closed[i]], solver::TCellFact::Mine);
          }
        }
        // The chances of the numbers a closed cell may show add up to its chance of being safe.
        const int cell = closed[closed.size() / 2];
        const std::vector<double> reveal = solver::RevealChances(map, config.Mines, cell % a.Stride, cell / a.Stride);
        double sum = 0.0;
        for (double c : reveal) sum += c;
        EXPECT_NEAR(sum, 1.0 - brute[closed.size() / 2], 1e-9);
        ++compared;
      }
      const solver::TDecision d = solver::SolveFull(map, config.Mines);
      if (d.Moves.empty()) break;
      for (const TCellMove& m : d.Moves) {
        if (m.Open) game.Open(m.Cell.X - 1, m.Cell.Y - 1);
        else game.CycleMark(m.Cell.X - 1, m.Cell.Y - 1);
      }
    }
  }
  EXPECT_GE(compared, 20);
}

// Over many games, each step's guesses hit a mine about as often as the chances it gave them
// said: a chance miscounted (the first click's moved mine weighed wrong, a group's layouts
// counted twice) shows as losses far from what was foreseen. Every lost game is lost on a guess.
TEST(GuessChances, ComeTrueAsOftenAsTheySaid) {
  struct {
    sim::TRules Rules;
    TMapCell FirstClick;
  } runs[] = {{sim::TRules::Xp, {1, 1}}, {sim::TRules::Xp, {16, 16}}, {sim::TRules::Safe, {1, 1}}};
  for (const auto& run : runs) {
    sim::TSimConfig config;
    config.Width = 16, config.Height = 16, config.Mines = 40, config.KnownMines = 40;
    config.Rules = run.Rules;
    config.FirstClick = run.FirstClick;
    config.Games = 1500;
    config.Seed = 11;
    config.Threads = 4;
    const sim::TSimSummary s = sim::RunSimulation(config);
    EXPECT_EQ(s.LostOnProved, 0);
    sim::TGuessSum all;
    for (const sim::TGuessSum& step : s.Steps) {
      all.Guesses += step.Guesses, all.Lost += step.Lost;
      all.Foreseen += step.Foreseen, all.Variance += step.Variance;
    }
    EXPECT_EQ(all.Lost, s.Lost);
    EXPECT_GT(all.Guesses, config.Games);
    EXPECT_LT(std::fabs(all.Deviation()), 3.5) << "first click " << run.FirstClick.X << "," << run.FirstClick.Y
                                                << ": lost " << all.Lost << ", foreseen " << all.Foreseen;
  }
}

}  // namespace
