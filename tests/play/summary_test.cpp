// Summing up a simulator run: the interval of the win rate and the means.
#include <gtest/gtest.h>

#include <cmath>

#include "play/simulate.h"

namespace {

TEST(Summary, WilsonIntervalOfKnownCases) {
  struct {
    int Wins, Games;
    double Low, High;
  } cases[] = {
      {5, 10, 0.2366, 0.7634},
      {0, 10, 0.0, 0.2775},
      {10, 10, 0.7225, 1.0},
      {400, 1000, 0.3700, 0.4307},
  };
  for (const auto& c : cases) {
    double low = -1, high = -1;
    sim::WilsonInterval(c.Wins, c.Games, low, high);
    EXPECT_NEAR(low, c.Low, 5e-4) << c.Wins << "/" << c.Games;
    EXPECT_NEAR(high, c.High, 5e-4) << c.Wins << "/" << c.Games;
  }
}

TEST(Summary, CountsMeansAndMedian) {
  std::vector<sim::TGameResult> games(3);
  games[0].Won = true, games[0].SafeOpened = 71, games[0].SafeTotal = 71, games[0].Moves = 40, games[0].Seconds = 0.003;
  games[1].Lost = true, games[1].SafeOpened = 0, games[1].SafeTotal = 71, games[1].Moves = 2, games[1].Guesses = 1,
  games[1].Seconds = 0.001;
  games[2].SafeOpened = 35, games[2].SafeTotal = 70, games[2].Moves = 9, games[2].Inconsistent = true,
  games[2].Seconds = 0.011, games[2].Reads = 4, games[2].MisreadCells = 2, games[2].ReadSeconds = 0.0004;
  const sim::TSimSummary s = sim::Summarise(games);
  EXPECT_EQ(s.Games, 3);
  EXPECT_EQ(s.Won, 1);
  EXPECT_EQ(s.Lost, 1);
  EXPECT_EQ(s.Stopped, 1);
  EXPECT_EQ(s.Inconsistent, 1);
  EXPECT_NEAR(s.WinRate, 1.0 / 3, 1e-12);
  EXPECT_NEAR(s.SafeShare, (1.0 + 0.0 + 0.5) / 3, 1e-12);
  EXPECT_NEAR(s.Moves, 17.0, 1e-12);
  EXPECT_NEAR(s.Guesses, 1.0 / 3, 1e-12);
  EXPECT_NEAR(s.MeanMs, 5.0, 1e-9);
  EXPECT_NEAR(s.MedianMs, 3.0, 1e-9);
  EXPECT_NEAR(s.MaxMs, 11.0, 1e-9);
  EXPECT_EQ(s.MisreadGames, 1);
  EXPECT_EQ(s.MisreadCells, 2);
  EXPECT_NEAR(s.MicrosPerRead, 100.0, 1e-9);
}

TEST(Summary, SumsEachStepsGuessesAgainstTheirChances) {
  std::vector<sim::TGameResult> games(2);
  const int look = static_cast<int>(solver::TGuessKind::LookAhead), end = static_cast<int>(solver::TGuessKind::Endgame);
  games[0].Tally[look] = {3, 0, 0.5f, 0.4f};
  games[1].Tally[look] = {2, 1, 0.3f, 0.2f};
  games[1].Tally[end] = {1, 0, 0.5f, 0.25f};
  games[1].LostOnProved = true;
  const sim::TSimSummary s = sim::Summarise(games);
  EXPECT_EQ(s.Steps[look].Guesses, 5);
  EXPECT_EQ(s.Steps[look].Lost, 1);
  EXPECT_NEAR(s.Steps[look].Foreseen, 0.8, 1e-6);
  EXPECT_NEAR(s.Steps[look].Deviation(), (1 - 0.8) / std::sqrt(0.6), 1e-6);
  EXPECT_NEAR(s.Steps[end].Deviation(), -0.5 / 0.5, 1e-6);
  EXPECT_EQ(s.Steps[static_cast<int>(solver::TGuessKind::Region)].Deviation(), 0.0);
  EXPECT_EQ(s.LostOnProved, 1);
}

}  // namespace
