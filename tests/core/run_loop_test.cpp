// The run loop: how many board reads a search makes, which moves it sends and when it ends,
// on scripted game windows (see search_fixture.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/counting.h"
#include "core/prj_class.h"
#include "search_fixture.h"

using search_fixture::TScriptedGame;
using TMoves = std::vector<std::string>;

namespace {

// A 3 x 3 game with one mine in the upper right corner, half played: the 1 at the top proves
// the flag, then the 1 in the middle proves the last safe cell. The third board is the won game.
const std::vector<std::vector<std::string>> kTwoMoves = {
    {"01#", "011", "00#"},
    {"01F", "011", "00#"},
    {"01F", "011", "000"},
};

}  // namespace

TEST(RunLoop, EndsAtTheFirstStateTestUnlessAGameIsInProgress) {
  struct TCase {
    const char* what;
    std::vector<std::string> board;
  };
  const TCase cases[] = {
      {"fresh game (start)", {"###", "###", "###"}},
      {"won game", {"111", "1F1", "111"}},
      {"won game with a question mark left", {"1?", "11"}},
      {"lost game, though its 1 proves a flag", {"1#", "0*"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedGame game({c.board});
    THelper helper(game);
    helper.Run();
    EXPECT_EQ(game.Captures, 1) << "one board read";
    EXPECT_TRUE(game.Sent.empty());
  }
}

TEST(RunLoop, WithoutAGameWindowReadsOnceAndSendsNothing) {
  TScriptedGame game({kTwoMoves[0]});
  game.Open = false;
  THelper helper(game);
  helper.Run();
  EXPECT_EQ(game.Finds, 1);
  EXPECT_EQ(game.Captures, 1);
  EXPECT_TRUE(game.Sent.empty());
  EXPECT_EQ(helper.GameMapSize(), (TPoint{0, 0}));
}

TEST(RunLoop, AGameWithoutACountingMoveIsReadOnce) {
  TScriptedGame game({std::vector<std::string>{"1#", "#0"}});
  THelper helper(game);
  helper.Run();
  EXPECT_EQ(game.Captures, 1);
  EXPECT_EQ(game.Finds, 1) << "every read looks the window up again";
  EXPECT_TRUE(game.Sent.empty());
}

TEST(RunLoop, PlaysEveryMoveReadingTheBoardBeforeEach) {
  TScriptedGame game(kTwoMoves);
  THelper helper(game);
  helper.Run();
  EXPECT_EQ(game.Moves(), (TMoves{"flag 3 1", "open 3 3"}));
  ASSERT_EQ(game.Sent.size(), 4u);
  EXPECT_EQ(game.Sent[0].Message, cWM_RBUTTONDOWN);
  EXPECT_EQ(game.Sent[1].Message, cWM_RBUTTONUP);
  EXPECT_EQ(game.Sent[1].LParam, search_fixture::ClickAt(3, 1));
  EXPECT_EQ(game.Sent[2].Message, cWM_LBUTTONDOWN);
  EXPECT_EQ(game.Sent[3].Message, cWM_LBUTTONUP);
  EXPECT_EQ(game.Sent[3].LParam, search_fixture::ClickAt(3, 3));
  EXPECT_EQ(game.Sent[3].Window, TTestPlatform::Handle);
  // The first read, on which the first move is played, then one before each later pass: the
  // second move's and the one that found the game won, the state test before it still seeing the
  // board before the move.
  EXPECT_EQ(game.Captures, 3);
  EXPECT_EQ(game.Shown, 2u);
  EXPECT_EQ(helper.Mode(), hmWinner);
}

TEST(RunLoop, AMineThatShowsAllowsOneMoreMoveOnThatBoard) {
  // After the first move the board shows a mine (the player clicked one meanwhile); its 1 still
  // proves an open, which is sent, and the state test after it ends the search.
  TScriptedGame game({
      {"01#", "011", "00#"},
      {"01F", "011", "*0#"},
      {"01F", "011", "*00"},
  });
  THelper helper(game);
  helper.Run();
  EXPECT_EQ(game.Moves(), (TMoves{"flag 3 1", "open 3 3"}));
  EXPECT_EQ(game.Captures, 2) << "no read after the board that showed the mine";
  EXPECT_EQ(helper.Mode(), hmGameOver);
}

TEST(RunLoop, AGameSlowToRedrawGetsTheSameMoveAgainAndStillFinishes) {
  // The game shows each move's effect only some reads after it took the move; meanwhile every
  // read shows the old board and the same move goes out again.
  for (int delay : {1, 5, cUNCHANGED_BOARD_PASSES - 1}) {
    SCOPED_TRACE(testing::Message() << "redraw after " << delay << " reads");
    TScriptedGame game(kTwoMoves, delay);
    THelper helper(game);
    helper.Run();
    TMoves expected(delay + 1, "flag 3 1");
    expected.insert(expected.end(), delay + 1, "open 3 3");
    EXPECT_EQ(game.Moves(), expected);
    EXPECT_EQ(game.Shown, 2u) << "the search played on to the won game";
    EXPECT_EQ(game.Captures, 2 * (delay + 1) + 1);
  }
}

TEST(RunLoop, AWindowThatIgnoresTheClicksEndsTheSearchAfterTheBound) {
  // One board that never changes: the first move and then one more for each unchanged read,
  // until cUNCHANGED_BOARD_PASSES reads in a row have shown the board the last move was made on.
  TScriptedGame ignoring({kTwoMoves[0]});
  THelper helper(ignoring);
  helper.Run();
  EXPECT_EQ(ignoring.Moves(), TMoves(cUNCHANGED_BOARD_PASSES, "flag 3 1"));
  EXPECT_EQ(ignoring.Captures, cUNCHANGED_BOARD_PASSES + 1);

  // A game that redraws only just too late meets the bound the same way.
  TScriptedGame late(kTwoMoves, cUNCHANGED_BOARD_PASSES);
  THelper lateHelper(late);
  lateHelper.Run();
  EXPECT_EQ(late.Moves(), TMoves(cUNCHANGED_BOARD_PASSES, "flag 3 1"));
  EXPECT_EQ(late.Shown, 0u);
}

TEST(RunLoop, AReadOfAWindowNotEntirelyVisibleEndsTheSearchWithoutAMove) {
  for (const TVisibility state : {TVisibility::Hidden, TVisibility::OffScreen, TVisibility::Covered}) {
    SCOPED_TRACE(static_cast<int>(state));
    // From the first read: that read only, nothing sent, though the board proves a move.
    TScriptedGame hidden(kTwoMoves);
    hidden.VisibleReads = 0;
    hidden.ShownLater.State = state;
    THelper helper(hidden);
    helper.Run();
    EXPECT_EQ(hidden.Captures, 1);
    EXPECT_EQ(hidden.VisibilityChecks, 1);
    EXPECT_TRUE(hidden.Sent.empty());
    EXPECT_EQ(helper.GameVisibility().State, state);
    EXPECT_EQ(helper.Mode(), hmRun) << "the board is read all the same";

    // Once the first move has been played (on the first read): no second move.
    TScriptedGame later(kTwoMoves);
    later.VisibleReads = 1;
    later.ShownLater.State = state;
    THelper laterHelper(later);
    laterHelper.Run();
    EXPECT_EQ(later.Moves(), (TMoves{"flag 3 1"}));
    EXPECT_EQ(later.Captures, 2);
    EXPECT_FALSE(laterHelper.GameFullyVisible());
  }
}

TEST(RunLoop, EveryReadAsksWhetherTheWindowIsInFullView) {
  TScriptedGame game(kTwoMoves);
  THelper helper(game);
  helper.Run();
  EXPECT_EQ(game.Moves(), (TMoves{"flag 3 1", "open 3 3"}));
  EXPECT_EQ(game.VisibilityChecks, game.Captures);
  EXPECT_TRUE(helper.GameFullyVisible());
}

// How a search ended, as Run records it.
TEST(RunLoop, AccountSaysWhyItEndedAndHowManyMovesTheGameTook) {
  struct TCase {
    const char* what;
    std::vector<std::vector<std::string>> boards;
    TSearchEnd end;
    int moves;
  };
  const TCase cases[] = {
      {"played to the win", kTwoMoves, TSearchEnd::Won, 2},
      {"fresh game", {{"###", "###", "###"}}, TSearchEnd::Fresh, 0},
      {"already won", {{"111", "1F1", "111"}}, TSearchEnd::Won, 0},
      {"already lost", {{"1#", "0*"}}, TSearchEnd::Lost, 0},
      {"no counting move", {{"1#", "#0"}}, TSearchEnd::NoMove, 0},
      {"a mine shows after the first move",
       {{"01#", "011", "00#"}, {"01F", "011", "*0#"}, {"01F", "011", "*00"}},
       TSearchEnd::Lost,
       2},
      // The same move sent again and again on a board that never changes is one move.
      {"a window that ignores the clicks", {kTwoMoves[0]}, TSearchEnd::Unchanged, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedGame game(c.boards);
    THelper helper(game);
    helper.Run();
    EXPECT_EQ(helper.Account().End, c.end);
    EXPECT_EQ(helper.Account().Moves, c.moves);
    EXPECT_EQ(helper.Account().Reads, game.Captures);
  }
}

TEST(RunLoop, AccountOfASearchThatFoundNoBoardToPlay) {
  TScriptedGame noWindow({kTwoMoves[0]});
  noWindow.Open = false;
  THelper a(noWindow);
  a.Run();
  EXPECT_EQ(a.Account().End, TSearchEnd::NoWindow);

  TScriptedGame noBoard({kTwoMoves[0]});
  noBoard.Boards[0] = TPicture(200, 150, search_fixture::kSilver);
  noBoard.SetPicture(noBoard.Boards[0]);
  THelper b(noBoard);
  b.Run();
  EXPECT_EQ(b.Account().End, TSearchEnd::NoBoard);
  EXPECT_TRUE(noBoard.Sent.empty());

  TScriptedGame covered(kTwoMoves);
  covered.VisibleReads = 0;
  covered.ShownLater.State = TVisibility::Covered;
  covered.ShownLater.CoverTitle = L"Notepad";
  THelper c(covered);
  c.Run();
  EXPECT_EQ(c.Account().End, TSearchEnd::NotVisible);
  EXPECT_EQ(c.Account().Visibility.CoverTitle, L"Notepad");
}

TEST(RunLoop, AMoveTheGameDoesNotTakeEndsTheSearchAtOnce) {
  struct TCase {
    std::vector<TSendResult> answers;  // to the messages in order: down, up, down, ...
    TSearchEnd end;
    int moves;
    std::size_t sent;
  };
  const TCase cases[] = {
      {{TSendResult::NoAnswer}, TSearchEnd::NoAnswer, 0, 1},
      {{TSendResult::Handled, TSendResult::Handled, TSendResult::NoAnswer}, TSearchEnd::NoAnswer, 1, 3},
      {{TSendResult::Handled, TSendResult::NoAnswer}, TSearchEnd::NoAnswer, 0, 2},
      {{TSendResult::Refused}, TSearchEnd::Refused, 0, 1},
      {{TSendResult::Handled, TSendResult::Handled, TSendResult::Gone}, TSearchEnd::NoWindow, 1, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.end));
    TScriptedGame game(kTwoMoves);
    game.Answers = c.answers;
    THelper helper(game);
    helper.Run();
    EXPECT_EQ(helper.Account().End, c.end);
    EXPECT_EQ(helper.Account().Moves, c.moves);
    EXPECT_EQ(game.Sent.size(), c.sent) << "nothing is sent after the move the game did not take";
  }
}

TEST(RunLoop, AStopAskedForBetweenTwoMovesEndsTheSearchThere) {
  int asked = 0;
  SetSearchStopCheck([&asked] { return ++asked > 0; });
  TScriptedGame game(kTwoMoves);
  THelper helper(game);
  helper.Run();
  SetSearchStopCheck(nullptr);
  EXPECT_EQ(helper.Account().End, TSearchEnd::Stopped);
  EXPECT_EQ(game.Moves(), (TMoves{"flag 3 1"}));
  EXPECT_EQ(helper.Account().Moves, 1);
  EXPECT_EQ(asked, 1) << "asked before the second pass's read, never before the first";

  // Without a stop check the same game plays on to its end.
  TScriptedGame again(kTwoMoves);
  THelper free(again);
  free.Run();
  EXPECT_EQ(free.Account().End, TSearchEnd::Won);
}

// A cell that shows a colour none of the game's (here a pixel of the empty cell at column 1,
// row 3) makes the board doubtful: the search ends on that read, though the board proves a move.
// A colour of a 16-bit screen in the same place is the game's and changes nothing.
TEST(RunLoop, ADoubtfulBoardEndsTheSearchBeforeAnyMove) {
  const std::int32_t x = search_fixture::kLeft + 8, y = search_fixture::kTop + 2 * 16 + 6;
  const struct {
    const char* What;
    std::size_t Board;  // the first board that shows the colour
    TColor Colour;
    TMoves Moves;
    bool Doubtful;
    int Captures;  // reads, the doubtful one the last
  } cases[] = {
      {"from the first read", 0, 0x00123456u, {}, true, 1},
      {"after the first move", 1, 0x00123456u, {"flag 3 1"}, true, 2},
      {"silver one off", 0, 0x00C0C0C1u, {}, true, 1},
      {"silver of a 5-6-5 screen", 0, 0x00C6C3C6u, {"flag 3 1", "open 3 3"}, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TScriptedGame game(kTwoMoves);
    for (std::size_t i = c.Board; i < game.Boards.size(); ++i) game.Boards[i].SetPixel(x, y, c.Colour);
    game.SetPicture(game.Boards[0]);
    THelper helper(game);
    helper.Run();
    EXPECT_EQ(game.Moves(), c.Moves);
    EXPECT_EQ(helper.BoardDoubtful(), c.Doubtful);
    EXPECT_EQ(game.Captures, c.Captures);
    if (c.Doubtful) {
      EXPECT_EQ(helper.DoubtfulCells(), (std::vector<TPoint>{{1, 3}}));
      EXPECT_EQ(helper.Mode(), hmRun) << "a game in progress all the same";
    }
  }
}
