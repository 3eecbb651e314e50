// The players of the search picture's popup menu, chosen as a user chooses them: sapper.exe on a
// seeded game, tarvinok.exe beside it, a right click with the real pointer on the search picture
// (or the keyboard's menu key), then an item picked with the pointer or the keyboard. The game's
// state file then shows what was played; it must be what the same player plays in process on the
// same game, and for the whole game also what the simulator plays on that board.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/board_text.h"
#include "game/game.h"
#include "game/inproc.h"
#include "search_support.h"
#include "play/live_play.h"
#include "play/simulate.h"
#include "solver/solver.h"
#include "win32/win_platform.h"

namespace {

using e2e::TChild;

// The menu's items, top to bottom, and their names in tarvinok-cli assistant's report.
enum TItem { kCounting = 0, kProved = 1, kToEnd = 2 };
const char* const kItemNames[] = {"counting", "proved", "to-end"};

sapper::TGameConfig Config(sapper::TLevel level) { return sapper::TGameConfig::ForLevel(level); }

std::vector<std::string> ViewOf(const sapper::TGame& game) {
  e2e::TState state;
  e2e::ParseState(game.StateText(), state);
  return state.View;
}

// The view as a board map, as the assistant reads it.
TBoardMap MapOf(const e2e::TState& state) { return BoardFromText(state.View); }

class MenuPlayers : public ::testing::Test {
 protected:
  // Starts the game with the arguments (a state file added) and the assistant beside it.
  void StartBoth(const std::wstring& gameArguments) {
    StateFile = Dir.File(L"state.txt");
    const std::string failed = e2e::StartSideBySide(Game, gameArguments + L" --state-file \"" + StateFile + L"\"",
                                                    Assistant, GameWindow, AssistantWindow, SearchPicture);
    ASSERT_EQ(failed, "");
    Before = e2e::ReadAll(StateFile);
    ASSERT_TRUE(e2e::ParseState(Before, BeforeState)) << Before;
    ASSERT_TRUE(e2e::WaitForBoard(BeforeState.Width, BeforeState.Height)) << "the game window never showed its board";
  }

  // Opens the menu with a right click and picks the item: with the keyboard (as many Downs as
  // the item's place, then Enter) or with the pointer where tarvinok-cli assistant says it is.
  // Waits until the play has ended; the state file then.
  std::string Choose(TItem item, bool byPointer, DWORD timeoutMs = 120000) {
    const HWND menu = e2e::OpenPictureMenu(SearchPicture, false);
    EXPECT_NE(menu, nullptr) << "no menu opened";
    if (!menu) return std::string();
    if (byPointer) {
      const e2e::TCliRun run = e2e::RunCli(Dir, L"assistant");
      EXPECT_EQ(run.Code, 0) << run.Out;
      std::istringstream lines(run.Out);
      std::string word, name;
      int x = -1, y = -1;
      while (lines >> word) {
        if (word == "menu" && lines >> name >> x >> y && name == kItemNames[item]) break;
        x = y = -1;
      }
      EXPECT_GE(x, 0) << "tarvinok-cli assistant shows no menu item " << kItemNames[item] << ":\n" << run.Out;
      if (x < 0) return std::string();
      e2e::ClickAt(x, y);
    } else {
      for (int i = 0; i <= item; ++i) e2e::SendKey(VK_DOWN);
      e2e::SendKey(VK_RETURN);
    }
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::OpenMenuOf(AssistantWindow) == nullptr; }, 10000))
        << "the menu stayed open";
    std::string after;
    EXPECT_TRUE(e2e::WaitSettled(StateFile, AssistantWindow, 700, timeoutMs, after)) << "the play did not end in time";
    return after;
  }

  e2e::TTempDir Dir{L"tarvinok-menu"};
  std::wstring StateFile;
  TChild Game, Assistant;
  HWND GameWindow = nullptr, AssistantWindow = nullptr, SearchPicture = nullptr;
  std::string Before;
  e2e::TState BeforeState;
};

// The first seeded Expert game whose one open cell, (15, 8), leaves both the counting search and
// the logic player real work; 0 when none of the seeds tried does. replay: that game after the
// logic player has played it in process.
std::uint64_t ExpertSeedWithWork(sapper::TGame& replay) {
  const sapper::TGameConfig config = Config(sapper::TLevel::Expert);
  for (std::uint64_t s = 1; s < 200; ++s) {
    sapper::TGame counted(config, s);
    counted.Open(14, 7);
    const std::vector<std::string> opened = ViewOf(counted);
    sapper::TInProcessGame countedWindow(counted);
    THelper(countedWindow).Run();
    if (ViewOf(counted) == opened) continue;
    replay = sapper::TGame(config, s);
    replay.Open(14, 7);
    sapper::TInProcessGame window(replay);
    if (solver::PlayWithSolver(window, false).Moves.size() >= 40) return s;
  }
  return 0;
}

TEST_F(MenuPlayers, ProvedMovesPlayEveryMoveTheBoardProvesAndNoOther) {
  sapper::TGame replay(Config(sapper::TLevel::Expert), 1);
  const std::uint64_t seed = ExpertSeedWithWork(replay);
  ASSERT_NE(seed, 0u) << "no seed gives the players work";

  StartBoth(L"--level expert --seed " + std::to_wstring(seed) + L" --open 15,8");
  const std::string after = Choose(kProved, false);
  e2e::TState state;
  ASSERT_TRUE(e2e::ParseState(after, state)) << after;
  EXPECT_EQ(state.View, ViewOf(replay));
  EXPECT_NE(state.Status, "lost");
  for (int r = 0; r < state.Height; ++r) {
    for (int c = 0; c < state.Width; ++c) {
      EXPECT_NE(state.View[r][c], 'X') << "a mine opened at column " << c + 1 << ", row " << r + 1;
      if (state.View[r][c] == 'F') {
        EXPECT_EQ(state.Truth[r][c], '*') << "a flag on a safe cell " << c + 1 << "," << r + 1;
      }
    }
  }
  // Nothing left that the board proves.
  if (state.Status == "playing") {
    EXPECT_TRUE(solver::SolveLogic(MapOf(state), state.Mines).Moves.empty());
  }
  EXPECT_TRUE(Assistant.Running());
}

// The whole game from a fresh start, on boards that the simulator plays too (its games seed
// number g with sim::GameSeed): the window's game ends won or lost, as the simulator's, with the
// same cells open and the same view as the same player in process.
struct TToEndCase {
  const char* Name;
  sapper::TLevel Level;
  bool Won;  // the board picked is the first the simulator wins (else loses)
  bool ByPointer;
};

class MenuToEnd : public MenuPlayers, public ::testing::WithParamInterface<TToEndCase> {};

TEST_P(MenuToEnd, PlaysTheSimulatorsGame) {
  const TToEndCase& c = GetParam();
  const sapper::TGameConfig gc = Config(c.Level);
  sim::TSimConfig config;
  config.Width = gc.Width;
  config.Height = gc.Height;
  config.Mines = config.KnownMines = gc.Mines;
  config.Seed = 16;
  config.FirstClick = TMapCell{gc.Width, gc.Height};  // the simulator's default: the bottom-right corner
  config.Solver = sim::TSolverKind::Full;
  int g = 0;
  sim::TGameResult simulated;
  for (; g < 100; ++g) {
    simulated = sim::PlayGame(config, g);
    if (c.Won ? simulated.Won : simulated.Lost) break;
  }
  ASSERT_LT(g, 100);
  const std::uint64_t seed = sim::GameSeed(config.Seed, g);
  // The same player in process, from the same first click.
  sapper::TGame replay(gc, seed);
  replay.Open(gc.Width - 1, gc.Height - 1);
  sapper::TInProcessGame window(replay);
  solver::PlayWithSolver(window, true, solver::cUNKNOWN_MINES, sim::SolverFirstClick(config));

  StartBoth(std::wstring(c.Level == sapper::TLevel::Expert ? L"--level expert" : L"--level beginner") + L" --seed " +
            std::to_wstring(seed));
  ASSERT_EQ(BeforeState.Status, "playing");
  const std::string after = Choose(kToEnd, c.ByPointer);
  e2e::TState state;
  ASSERT_TRUE(e2e::ParseState(after, state)) << after;
  EXPECT_EQ(state.Status, c.Won ? "won" : "lost");
  EXPECT_EQ(state.View, ViewOf(replay));
  int open = 0;
  for (const std::string& row : state.View)
    for (char v : row) open += v >= '0' && v <= '8';
  EXPECT_EQ(open, simulated.SafeOpened);
  EXPECT_TRUE(Assistant.Running());
}

INSTANTIATE_TEST_SUITE_P(Boards, MenuToEnd,
                         ::testing::Values(TToEndCase{"BeginnerWonByPointer", sapper::TLevel::Beginner, true, true},
                                           TToEndCase{"BeginnerLostByKeyboard", sapper::TLevel::Beginner, false, false},
                                           TToEndCase{"ExpertWonByPointer", sapper::TLevel::Expert, true, true}),
                         [](const ::testing::TestParamInfo<TToEndCase>& info) { return std::string(info.param.Name); });

// On a fresh game only the whole-game player moves; the counting search and the proved moves
// find nothing to play, as the left click does.
TEST_F(MenuPlayers, OnAFreshGameOnlyTheWholeGameIsPlayed) {
  StartBoth(L"--level beginner --seed 5");
  EXPECT_EQ(Choose(kCounting, false, 20000), Before);
  EXPECT_EQ(Choose(kProved, true, 20000), Before);
}

// Opened with the right click or the menu key, closed with Escape or a click elsewhere: nothing
// is played, and the window takes the next click as before.
TEST_F(MenuPlayers, AMenuClosedWithoutAChoiceSendsNothing) {
  sapper::TGame replay(Config(sapper::TLevel::Expert), 1);
  const std::uint64_t seed = ExpertSeedWithWork(replay);
  ASSERT_NE(seed, 0u) << "no seed gives the players work";
  StartBoth(L"--level expert --seed " + std::to_wstring(seed) + L" --open 15,8");
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "menu key, click elsewhere" : "right click, Escape");
    const HWND menu = e2e::OpenPictureMenu(SearchPicture, byKey);
    ASSERT_NE(menu, nullptr) << "no menu opened";
    if (byKey) {
      // Below the assistant's window, away from the game's.
      RECT r{};
      ::GetWindowRect(AssistantWindow, &r);
      e2e::ClickAt((r.left + r.right) / 2, r.bottom + 200);
    } else {
      e2e::SendKey(VK_ESCAPE);
    }
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::OpenMenuOf(AssistantWindow) == nullptr; }, 10000))
        << "the menu stayed open";
    std::string after;
    ASSERT_TRUE(e2e::WaitSettled(StateFile, AssistantWindow, 1000, 20000, after));
    EXPECT_EQ(after, Before);
  }
  // The left click still runs the counting search.
  ASSERT_TRUE(e2e::ClickPicture(SearchPicture));
  std::string after;
  ASSERT_TRUE(e2e::WaitSettled(StateFile, AssistantWindow, 700, 60000, after));
  EXPECT_NE(after, Before) << "the search played nothing after the menu";
}

}  // namespace
