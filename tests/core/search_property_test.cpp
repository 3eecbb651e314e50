// Whole searches on the stand-in game, played in process: many seeded games of every level,
// each with a first cell opened. A search never opens a mine, never flags a safe cell, and when
// it leaves a game in progress, no number on the board proves a counting move.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "core/counting.h"
#include "core/prj_class.h"
#include "game/game.h"
#include "game/inproc.h"
#include "game/input.h"
#include "test_platform.h"

namespace {

using namespace sapper;

// The in-process game, every move checked against the mines before the game takes it.
struct TCheckedGame {
  explicit TCheckedGame(TGame& game) : Game(game), Window(game), Platform(Window) {
    Platform.BeforeSend = [this](const TSentMessage& m) { Check(m); };
  }
  TCheckedGame(const TCheckedGame&) = delete;
  TCheckedGame& operator=(const TCheckedGame&) = delete;

  TGame& Game;
  TInProcessGame Window;
  TTestPlatform Platform;
  int Moves = 0;
  std::string Faults;

  void Check(const TSentMessage& m) {
    if (m.Message != cWM_LBUTTONDOWN && m.Message != cWM_RBUTTONDOWN) return;
    const std::uint32_t point = static_cast<std::uint32_t>(m.LParam);
    int col = -1, row = -1;
    ++Moves;
    std::ostringstream fault;
    if (!CellAtPoint(Game, PointParamX(point), PointParamY(point), col, row)) {
      fault << "click outside the board; ";
    } else if (Game.View(col, row) != cvClosed) {
      fault << "click on a cell that is not closed (" << col << ", " << row << "); ";
    } else if (m.Message == cWM_LBUTTONDOWN && Game.IsMine(col, row)) {
      fault << "opens the mine at (" << col << ", " << row << "); ";
    } else if (m.Message == cWM_RBUTTONDOWN && !Game.IsMine(col, row)) {
      fault << "flags the safe cell (" << col << ", " << row << "); ";
    }
    Faults += fault.str();
  }
};

// A number on the board whose neighbourhood proves a counting move, read from the game itself
// ("" when there is none).
std::string ProvableNumber(const TGame& game) {
  for (int row = 0; row < game.Height(); ++row) {
    for (int col = 0; col < game.Width(); ++col) {
      const char view = game.View(col, row);
      if (view < '1' || view > '8') continue;
      int flags = 0, closed = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int c = col + dx, r = row + dy;
          if ((dx == 0 && dy == 0) || c < 0 || r < 0 || c >= game.Width() || r >= game.Height()) continue;
          flags += game.View(c, r) == cvFlag;
          closed += game.View(c, r) == cvClosed;
        }
      }
      const int n = view - '0';
      if (closed > 0 && (n == flags || n - flags >= closed))
        return "the " + std::string(1, view) + " at (" + std::to_string(col) + ", " + std::to_string(row) + ")";
    }
  }
  return "";
}

}  // namespace

TEST(SearchProperty, SeededGamesOfEveryLevel) {
  const TLevel levels[3] = {TLevel::Beginner, TLevel::Intermediate, TLevel::Expert};
  int won = 0, inProgress = 0, moves = 0;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    TGame game(TGameConfig::ForLevel(levels[seed % 3]), seed);
    // The first cell somewhere on the board, drawn from the seed; the game never starts on a mine.
    const int firstCol = static_cast<int>((seed * 7) % static_cast<std::uint64_t>(game.Width()));
    const int firstRow = static_cast<int>((seed * 13) % static_cast<std::uint64_t>(game.Height()));
    game.Open(firstCol, firstRow);
    ASSERT_EQ(game.Status(), TGameStatus::Playing) << "seed " << seed;

    TCheckedGame platform(game);
    THelper helper(platform.Platform);
    helper.Run();
    moves += platform.Moves;

    SCOPED_TRACE(testing::Message() << "seed " << seed << "\n" << game.StateText());
    EXPECT_EQ(platform.Faults, "");
    ASSERT_NE(game.Status(), TGameStatus::Lost);
    if (game.Status() == TGameStatus::Won) {
      ++won;
    } else {
      ++inProgress;
      EXPECT_EQ(ProvableNumber(game), "") << "the search ended with a counting move left";
      EXPECT_EQ(helper.Mode(), hmRun) << "the last read saw a game in progress";
    }
  }
  // Both endings occur: counting alone wins some games and gets stuck in others.
  EXPECT_GT(won, 0);
  EXPECT_GT(inProgress, 0);
  EXPECT_GT(moves, 300);
}

TEST(SearchProperty, AGameWindowThatIgnoresClicksEndsTheSearch) {
  // The first seeded beginner game in which a search moves at all.
  for (std::uint64_t seed = 1;; ++seed) {
    ASSERT_LT(seed, 100u) << "no game with a counting move";
    TGame game(TGameConfig::ForLevel(TLevel::Beginner), seed);
    game.Open(4, 4);
    TGame copy = game;
    TInProcessGame normal(copy);
    THelper(normal).Run();
    if (normal.MessagesSent() == 0) continue;

    const std::string before = game.StateText();
    TInProcessGame window(game);
    window.SetIgnoreInput(true);
    THelper helper(window);
    helper.Run();
    EXPECT_EQ(window.MessagesSent(), 2 * cUNCHANGED_BOARD_PASSES);
    EXPECT_EQ(window.Captures(), cUNCHANGED_BOARD_PASSES + 1);
    EXPECT_EQ(game.StateText(), before);
    break;
  }
}
