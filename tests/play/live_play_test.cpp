// Playing a game window with the logic and full solvers, through the in-process game: board
// reads from the drawn picture, moves as mouse messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/counting.h"
#include "game/draw.h"
#include "game/game.h"
#include "game/inproc.h"
#include "play/live_play.h"
#include "play/simulate.h"
#include "test_platform.h"

namespace {

using TEnd = TSearchEnd;

sapper::TGameConfig Level(sapper::TLevel level) {
  sapper::TGameConfig config = sapper::TGameConfig::ForLevel(level);
  config.Marks = false;
  return config;
}

TEST(LivePlay, LogicNeverLosesAndEndsWhereTheGameDoes) {
  int won = 0, stuck = 0, flags = 0;
  for (int g = 0; g < 40; ++g) {
    sapper::TGame game(Level(sapper::TLevel::Intermediate), sim::GameSeed(21, g));
    game.Open(0, 0);
    sapper::TInProcessGame window(game);
    const solver::TLivePlay play = solver::PlayWithSolver(window, false);
    ASSERT_NE(game.Status(), sapper::TGameStatus::Lost) << "game " << g;
    for (const solver::TLiveMove& m : play.Moves) {
      EXPECT_FALSE(m.Guess);
      EXPECT_EQ(game.IsMine(m.Move.Cell.X - 1, m.Move.Cell.Y - 1), !m.Move.Open) << "game " << g;
      flags += !m.Move.Open;
    }
    if (game.Status() == sapper::TGameStatus::Won) {
      EXPECT_EQ(play.Account.End, TEnd::Won);
      ++won;
    } else {
      EXPECT_EQ(play.Account.End, TEnd::NoMove);
      ++stuck;
    }
    // Two messages per move, nothing else.
    EXPECT_EQ(window.MessagesSent(), 2 * static_cast<int>(play.Moves.size()));
  }
  EXPECT_GT(won, 0);
  EXPECT_GT(stuck, 0);
  EXPECT_GT(flags, 0);  // the logic player shows the mines it proves
}

TEST(LivePlay, FullSolverPlaysEveryGameToItsEnd) {
  int won = 0;
  for (int g = 0; g < 40; ++g) {
    sapper::TGame game(Level(sapper::TLevel::Beginner), sim::GameSeed(22, g));
    game.Open(0, 0);
    sapper::TInProcessGame window(game);
    const solver::TLivePlay play = solver::PlayWithSolver(window, true);
    ASSERT_NE(game.Status(), sapper::TGameStatus::Playing) << "game " << g;
    EXPECT_EQ(play.Account.End, game.Status() == sapper::TGameStatus::Won ? TEnd::Won : TEnd::Lost);
    won += game.Status() == sapper::TGameStatus::Won;
  }
  EXPECT_GT(won, 25);  // about nine in ten are won
}

TEST(LivePlay, EndsWithoutPlayingWhereThereIsNothingToPlay) {
  sapper::TGame game(Level(sapper::TLevel::Beginner), 5);
  sapper::TInProcessGame window(game);
  // Nothing open yet.
  EXPECT_EQ(solver::PlayWithSolver(window, true).Account.End, TEnd::Fresh);
  // No window.
  game.Open(0, 0);
  window.SetOpen(false);
  EXPECT_EQ(solver::PlayWithSolver(window, true).Account.End, TEnd::NoWindow);
  window.SetOpen(true);
  // A window that ignores clicks: one batch of moves (on the first read, as in the counting
  // search), then the same board again, read up to the counting search's bound with no move
  // sent again.
  window.SetIgnoreInput(true);
  const int sentBefore = window.MessagesSent();
  const solver::TLivePlay play = solver::PlayWithSolver(window, true);
  EXPECT_EQ(play.Account.End, TEnd::Unchanged);
  EXPECT_FALSE(play.Moves.empty());
  EXPECT_EQ(play.Account.Reads, 1 + cUNCHANGED_BOARD_PASSES);
  EXPECT_EQ(window.MessagesSent() - sentBefore, 2 * static_cast<int>(play.Moves.size()));
  EXPECT_EQ(game.Status(), sapper::TGameStatus::Playing);
}

// Told the first click, the full play on the window plays the simulator's game: from the
// bottom-right corner under the XP rule, every board ends the same way with the same cells open,
// although the simulator flags the mines it proves and the window's player flags none.
TEST(LivePlay, FullPlayFromTheCornerEndsAsTheSimulatorsGame) {
  for (const sapper::TLevel level : {sapper::TLevel::Beginner, sapper::TLevel::Expert}) {
    const sapper::TGameConfig gc = Level(level);
    sim::TSimConfig config;
    config.Width = gc.Width;
    config.Height = gc.Height;
    config.Mines = config.KnownMines = gc.Mines;
    config.Seed = 31;
    config.FirstClick = TMapCell{gc.Width, gc.Height};
    int won = 0, lost = 0;
    for (int g = 0; g < (level == sapper::TLevel::Beginner ? 30 : 6); ++g) {
      SCOPED_TRACE("game " + std::to_string(g));
      sapper::TGame game(gc, sim::GameSeed(config.Seed, g));
      game.Open(gc.Width - 1, gc.Height - 1);
      sapper::TInProcessGame window(game);
      const solver::TLivePlay play =
          solver::PlayWithSolver(window, true, solver::cUNKNOWN_MINES, sim::SolverFirstClick(config));
      const sim::TGameResult simulated = sim::PlayGame(config, g);
      for (const solver::TLiveMove& m : play.Moves) EXPECT_TRUE(m.Move.Open);
      EXPECT_EQ(game.Status() == sapper::TGameStatus::Won, simulated.Won);
      EXPECT_EQ(game.Status() == sapper::TGameStatus::Lost, simulated.Lost);
      int open = 0;
      for (int r = 0; r < game.Height(); ++r)
        for (int c = 0; c < game.Width(); ++c) open += game.View(c, r) >= '0' && game.View(c, r) <= '8';
      EXPECT_EQ(open, simulated.SafeOpened);
      won += simulated.Won;
      lost += simulated.Lost;
    }
    EXPECT_GT(won, 0);
    if (level == sapper::TLevel::Beginner) {
      EXPECT_GT(lost, 0);
    }
  }
}

TEST(LivePlay, AWrongFlagThatNoPlacementFitsStopsItBeforeAnyClick) {
  // Two mines in the top row with a safe cell between them; opening the far corner opens all
  // else. The player flags the left mine and, wrongly, the cell beside it: the 1 below the mine
  // now has two flags around it.
  sapper::TGame game = sapper::TGame::FromLayout({"*.*......", ".........", ".........", ".........", ".........",
                                                  ".........", ".........", ".........", "........."},
                                                 false);
  game.Open(8, 8);
  ASSERT_EQ(game.View(1, 0), sapper::cvClosed);
  ASSERT_EQ(game.View(1, 1), '2');
  ASSERT_EQ(game.View(0, 1), '1');
  game.CycleMark(0, 0);
  game.CycleMark(1, 0);
  sapper::TInProcessGame window(game);
  const solver::TLivePlay play = solver::PlayWithSolver(window, true);
  EXPECT_EQ(play.Account.End, TEnd::Inconsistent);
  EXPECT_TRUE(play.Moves.empty());
  EXPECT_EQ(window.MessagesSent(), 0);
  EXPECT_EQ(game.Status(), sapper::TGameStatus::Playing);
}

TEST(LivePlay, AWindowNotEntirelyVisibleGetsNoMove) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "logic");
    // Covered from the first read: nothing is sent, and the play says how the window showed.
    sapper::TGame game(Level(sapper::TLevel::Intermediate), sim::GameSeed(23, 0));
    game.Open(0, 0);
    const std::string before = game.StateText();
    sapper::TInProcessGame coveredWindow(game);
    TTestPlatform covered(coveredWindow);
    covered.VisibleReads = 0;
    covered.ShownLater.State = TVisibility::Covered;
    covered.ShownLater.CoverClass = L"Notepad";
    const solver::TLivePlay none = solver::PlayWithSolver(covered, full);
    EXPECT_EQ(none.Account.End, TEnd::NotVisible);
    EXPECT_EQ(none.Account.Reads, 1);
    EXPECT_EQ(none.Account.Visibility.CoverClass, L"Notepad");
    EXPECT_EQ(coveredWindow.MessagesSent(), 0);
    EXPECT_EQ(game.StateText(), before);

    // Moved off the screen after the first batch of moves (played on the first read): that
    // batch only.
    sapper::TInProcessGame offScreenWindow(game);
    TTestPlatform offScreen(offScreenWindow);
    offScreen.VisibleReads = 1;
    offScreen.ShownLater.State = TVisibility::OffScreen;
    const solver::TLivePlay some = solver::PlayWithSolver(offScreen, full);
    EXPECT_EQ(some.Account.End, TEnd::NotVisible);
    EXPECT_EQ(some.Account.Reads, 2);
    EXPECT_EQ(some.Account.Moves, static_cast<int>(some.Moves.size()));
    ASSERT_FALSE(some.Moves.empty());
    EXPECT_EQ(offScreenWindow.MessagesSent(), 2 * static_cast<int>(some.Moves.size()));
  }
}

// A pixel of the cell (column and row from 1) in the game's drawing: its middle column, second row.
TPoint PixelOfCell(TPoint cell) {
  return TPoint{sapper::cBOARD_LEFT + 16 * (cell.X - 1) + 8, sapper::cBOARD_TOP + 16 * (cell.Y - 1) + 1};
}

TEST(LivePlay, ADoubtfulBoardGetsNoMove) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "logic");
    sapper::TGame game(Level(sapper::TLevel::Intermediate), sim::GameSeed(23, 0));
    game.Open(0, 0);
    const std::string before = game.StateText();
    // From the first read: nothing is sent, and the play names the cell.
    sapper::TInProcessGame smudgedWindow(game);
    TTestPlatform smudged(smudgedWindow);
    smudged.Smudge = PixelOfCell(TPoint{16, 16});
    const solver::TLivePlay none = solver::PlayWithSolver(smudged, full);
    EXPECT_EQ(none.Account.End, TEnd::Doubtful);
    EXPECT_EQ(none.Account.Reads, 1);
    EXPECT_EQ(none.Account.Doubtful, (std::vector<TPoint>{{16, 16}}));
    EXPECT_EQ(smudgedWindow.MessagesSent(), 0);
    EXPECT_EQ(game.StateText(), before);

    // Clean for the first read (the batch of moves is played on it, as in the counting search):
    // that batch, then nothing more.
    sapper::TInProcessGame laterWindow(game);
    TTestPlatform later(laterWindow);
    later.Smudge = PixelOfCell(TPoint{1, 1});
    later.CleanReads = 1;
    const solver::TLivePlay some = solver::PlayWithSolver(later, full);
    EXPECT_EQ(some.Account.End, TEnd::Doubtful);
    EXPECT_EQ(some.Account.Reads, 2);
    ASSERT_FALSE(some.Moves.empty());
    EXPECT_EQ(laterWindow.MessagesSent(), 2 * static_cast<int>(some.Moves.size()));
  }
}

}  // namespace

namespace {

// The answers of a game window that handles its first messages and then stops answering: the
// next message gets the answer given and is not handled, as a game that hangs would not handle it.
std::vector<TSendResult> StallAfter(int handled, TSendResult answer) {
  std::vector<TSendResult> answers(static_cast<std::size_t>(handled), TSendResult::Handled);
  answers.push_back(answer);
  return answers;
}

TEST(LivePlay, AMoveTheGameDoesNotTakeEndsThePlayWithItsReason) {
  for (const TSendResult answer : {TSendResult::NoAnswer, TSendResult::Refused}) {
    SCOPED_TRACE(static_cast<int>(answer));
    sapper::TGame game(Level(sapper::TLevel::Expert), sim::GameSeed(24, 1));
    game.Open(15, 8);
    sapper::TInProcessGame window(game);
    TTestPlatform stalling(window);
    stalling.Answers = StallAfter(6, answer);  // three moves, then the fourth's button-down
    const solver::TLivePlay play = solver::PlayWithSolver(stalling, true);
    EXPECT_EQ(play.Account.End, SendEnd(answer));
    EXPECT_EQ(play.Account.Moves, 3);
    EXPECT_EQ(play.Moves.size(), 3u);
    EXPECT_EQ(window.MessagesSent(), 6) << "nothing sent after the move the game did not take";
    EXPECT_EQ(stalling.Posted.size(), answer == TSendResult::NoAnswer ? 1u : 0u)
        << "the button-up left behind the down";
  }
}

TEST(LivePlay, AStopBetweenTwoMovesOfABatchEndsIt) {
  sapper::TGame game(Level(sapper::TLevel::Expert), sim::GameSeed(24, 2));
  game.Open(15, 8);
  sapper::TInProcessGame window(game);
  int asked = 0;
  SetSearchStopCheck([&asked] { return ++asked >= 3; });
  const solver::TLivePlay play = solver::PlayWithSolver(window, true);
  SetSearchStopCheck(nullptr);
  EXPECT_EQ(play.Account.End, TSearchEnd::Stopped);
  EXPECT_EQ(play.Account.Moves, 3) << "asked before the second and the third move, stopped before the fourth";
  EXPECT_EQ(window.MessagesSent(), 6);
}

TEST(LivePlay, TheWholeGameMakesTheFirstClickInTheCornerAndCountsIt) {
  sapper::TGame game(Level(sapper::TLevel::Beginner), sim::GameSeed(25, 0));
  sapper::TInProcessGame window(game);
  const solver::TLivePlay play = solver::PlayWholeGame(window);
  ASSERT_FALSE(play.Moves.empty());
  EXPECT_EQ(play.Moves[0].Move, (TCellMove{{9, 9}, true}));
  EXPECT_NE(game.View(8, 8), sapper::cvClosed);
  EXPECT_EQ(play.Account.Moves, static_cast<int>(play.Moves.size()));
  EXPECT_EQ(play.Account.End, game.Status() == sapper::TGameStatus::Won ? TSearchEnd::Won : TSearchEnd::Lost);

  // A game that does not take the first click: nothing more is sent, and the play says why.
  sapper::TGame fresh(Level(sapper::TLevel::Beginner), sim::GameSeed(25, 1));
  sapper::TInProcessGame freshWindow(fresh);
  TTestPlatform stalling(freshWindow);
  stalling.Answers = StallAfter(0, TSendResult::NoAnswer);
  const solver::TLivePlay none = solver::PlayWholeGame(stalling);
  EXPECT_EQ(none.Account.End, TSearchEnd::NoAnswer);
  EXPECT_EQ(none.Account.Moves, 0);
  EXPECT_TRUE(none.Moves.empty());
  EXPECT_EQ(stalling.Posted.size(), 1u);
}

// The whole game reads the board once before the first click and once before each batch after
// it: the read right after the first click is played on, and on a game already begun the read
// that found it begun is. The window leaves full view after the reads given; what was played by
// then shows on which reads the moves went out.
TEST(LivePlay, TheWholeGamePlaysOnEveryReadAfterAClick) {
  struct TCase {
    const char* what;
    bool begun;        // a cell was opened before the play
    int visibleReads;  // the window leaves full view after these reads
    int reads;         // reads of the play, the one that found the window moved the last
    bool batch;        // a batch after the first click (or, on a begun game, at all)
  };
  const TCase cases[] = {
      {"fresh: moved away after the first click's read", false, 1, 2, false},
      {"fresh: the next read gets the first batch", false, 2, 3, true},
      {"begun: moved away at the first read", true, 0, 1, false},
      {"begun: the first read gets the first batch", true, 1, 2, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    sapper::TGame game(Level(sapper::TLevel::Expert), sim::GameSeed(25, 2));
    if (c.begun) game.Open(29, 15);
    sapper::TInProcessGame window(game);
    TTestPlatform moving(window);
    moving.VisibleReads = c.visibleReads;
    moving.ShownLater.State = TVisibility::OffScreen;
    const solver::TLivePlay play = solver::PlayWholeGame(moving);
    EXPECT_EQ(play.Account.End, TEnd::NotVisible);
    EXPECT_EQ(play.Account.Reads, c.reads);
    EXPECT_EQ(moving.Captures, c.reads);
    const std::size_t first = c.begun ? 0 : 1;  // the first click, where the play made it
    EXPECT_EQ(play.Moves.size() > first, c.batch);
    EXPECT_EQ(play.Account.Moves, static_cast<int>(play.Moves.size()));
    EXPECT_EQ(window.MessagesSent(), 2 * static_cast<int>(play.Moves.size()));
  }
}

}  // namespace
