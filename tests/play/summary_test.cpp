// Summing up a simulator run: the interval of the win rate and the means.
#include <gtest/gtest.h>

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

}  // namespace
