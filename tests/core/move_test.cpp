// The one encoding of a move as window messages, the window move target that uses it, and the
// cell geometry it rests on.
#include <gtest/gtest.h>

#include <vector>

#include "core/move.h"
#include "test_platform.h"

namespace {

struct TMoveCase {
  TCellMove Move;
  TRect MapRect;
  std::uint32_t Down, Up;
  std::uintptr_t Button;
  std::int32_t X, Y;  // the client pixel: the cell's centre
};

TEST(CellMove, TwoMessagesAtTheCellsCentreWithTheButtonsFlag) {
  const TMoveCase cases[] = {
      {{{1, 1}, true}, {12, 55, 155, 198}, cWM_LBUTTONDOWN, cWM_LBUTTONUP, cMK_LBUTTON, 20, 63},
      {{{9, 9}, false}, {12, 55, 155, 198}, cWM_RBUTTONDOWN, cWM_RBUTTONUP, cMK_RBUTTON, 148, 191},
      {{{30, 16}, true}, {0, 0, 479, 255}, cWM_LBUTTONDOWN, cWM_LBUTTONUP, cMK_LBUTTON, 472, 248},
  };
  for (const TMoveCase& t : cases) {
    TTestPlatform platform;
    SendCellMove(platform, 0x77, t.MapRect, t.Move);
    ASSERT_EQ(platform.Sent.size(), 2u);
    const std::uintptr_t at = MakePointParam(t.X, t.Y);
    EXPECT_EQ(platform.Sent[0].Message, t.Down);
    EXPECT_EQ(platform.Sent[1].Message, t.Up);
    for (const TSentMessage& m : platform.Sent) {
      EXPECT_EQ(m.Window, 0x77u);
      EXPECT_EQ(m.WParam, t.Button);
      EXPECT_EQ(m.LParam, at);
    }
  }
}

TEST(CellMove, AWindowTargetSendsToItsWindowAtTheBoardLastSet) {
  TTestPlatform platform;
  TWindowMoveTarget target(platform, platform.Handle, TRect{12, 55, 155, 198});
  IMoveTarget& moves = target;
  moves.PlayMove({{2, 3}, true});
  target.SetMapRect(TRect{100, 200, 243, 343});
  moves.PlayMove({{2, 3}, false});
  ASSERT_EQ(platform.Sent.size(), 4u);
  EXPECT_EQ(platform.Sent[0].LParam, MakePointParam(36, 95));
  EXPECT_EQ(platform.Sent[2].Message, cWM_RBUTTONDOWN);
  EXPECT_EQ(platform.Sent[2].LParam, MakePointParam(124, 240));
  for (const TSentMessage& m : platform.Sent) EXPECT_EQ(m.Window, platform.Handle);
}

TEST(CellGeometry, EveryPixelOfACellLeadsBackToItAndItsCentreIsTheClickPoint) {
  const TRect rects[] = {{12, 55, 155, 198}, {0, 0, 479, 255}, {-40, -17, 200, 100}};
  for (const TRect& rect : rects) {
    for (std::int32_t c = 1; c <= 3; ++c) {
      const TPoint centre = CellCentre(rect, TPoint{c, c + 1});
      EXPECT_EQ(centre, (TPoint{rect.Left + 16 * c - 8, rect.Top + 16 * (c + 1) - 8}));
      for (std::int32_t d : {0, 15}) {
        const TPoint corner{rect.Left + 16 * (c - 1) + d, rect.Top + 16 * c + d};
        EXPECT_EQ(CellAtPixel(rect, corner), (TPoint{c, c + 1})) << rect.Left << " " << c << " " << d;
      }
    }
    // Left of and above the board: cells 0 and -1, never a cell of the board.
    EXPECT_EQ(CellAtPixel(rect, TPoint{rect.Left - 1, rect.Top - 16}), (TPoint{0, 0}));
    EXPECT_EQ(CellAtPixel(rect, TPoint{rect.Left - 17, rect.Top - 17}), (TPoint{-1, -1}));
  }
}

}  // namespace

namespace {

// What the game answered to the button-down and to the button-up, and what the move then did.
struct TAnswerCase {
  const char* what;
  std::vector<TSendResult> answers;
  TSendResult result;
  std::size_t sent;    // messages sent
  std::size_t posted;  // messages left in the queue
};

TEST(CellMove, SaysHowTheGameTookItAndNeverLeavesAButtonHeldDown) {
  const TAnswerCase cases[] = {
      {"both handled", {}, TSendResult::Handled, 2, 0},
      // The button-down waits in the game's queue: the button-up is queued behind it, not sent.
      {"no answer to the button-down", {TSendResult::NoAnswer}, TSendResult::NoAnswer, 1, 1},
      {"no answer to the button-up", {TSendResult::Handled, TSendResult::NoAnswer}, TSendResult::NoAnswer, 2, 0},
      {"refused", {TSendResult::Refused}, TSendResult::Refused, 1, 0},
      {"no window", {TSendResult::Gone}, TSendResult::Gone, 1, 0},
  };
  for (const TAnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    TTestPlatform platform;
    platform.Answers = c.answers;
    EXPECT_EQ(SendCellMove(platform, platform.Handle, TRect{12, 55, 155, 198}, {{2, 3}, false}), c.result);
    EXPECT_EQ(platform.Sent.size(), c.sent);
    ASSERT_EQ(platform.Posted.size(), c.posted);
    EXPECT_EQ(platform.Sent[0].Message, cWM_RBUTTONDOWN);
    if (c.posted > 0) {
      EXPECT_EQ(platform.Posted[0].Message, cWM_RBUTTONUP);
      EXPECT_EQ(platform.Posted[0].LParam, platform.Sent[0].LParam);
      EXPECT_EQ(platform.Posted[0].WParam, cMK_RBUTTON);
    }
  }
}

}  // namespace

namespace {

// A batch of three moves: what the game answered to its messages in turn, and what was sent.
struct TBatchCase {
  const char* what;
  std::vector<TSendResult> answers;
  TSendResult result;  // of the batch
  int moves;           // moves that returned Handled
  std::size_t sent;    // messages sent or queued
  std::size_t posted;  // button-ups left behind
};

TEST(BatchMove, QueuesEveryMessageButTheLastButtonUpAndWaitsForThat) {
  const TBatchCase cases[] = {
      {"all handled", {}, TSendResult::Handled, 3, 6, 0},
      // The last button-up was taken back while its button-down stays queued: a second one
      // follows it.
      {"no answer to the last button-up",
       {TSendResult::Handled, TSendResult::Handled, TSendResult::Handled, TSendResult::Handled, TSendResult::Handled,
        TSendResult::NoAnswer},
       TSendResult::NoAnswer,
       2,
       6,
       1},
      {"the second button-down refused",
       {TSendResult::Handled, TSendResult::Handled, TSendResult::Refused},
       TSendResult::Refused,
       1,
       3,
       0},
      {"the window gone at the second button-up",
       {TSendResult::Handled, TSendResult::Handled, TSendResult::Handled, TSendResult::Gone},
       TSendResult::Gone,
       1,
       4,
       0},
      // A platform that sends what it queues: a button-down not handled keeps its button-up behind it.
      {"no answer to the first button-down", {TSendResult::NoAnswer}, TSendResult::NoAnswer, 0, 1, 1},
  };
  const std::vector<TCellMove> batch = {{{2, 3}, true}, {{4, 4}, false}, {{9, 1}, true}};
  for (const TBatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    TTestPlatform platform;
    platform.Answers = c.answers;
    TSendResult result = TSendResult::Handled;
    int moves = 0;
    for (std::size_t i = 0; i < batch.size() && result == TSendResult::Handled; ++i) {
      result = SendBatchMove(platform, platform.Handle, TRect{12, 55, 155, 198}, batch[i], i + 1 == batch.size());
      moves += result == TSendResult::Handled;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(moves, c.moves);
    ASSERT_EQ(platform.Sent.size(), c.sent);
    for (std::size_t i = 0; i < platform.Sent.size(); ++i) {
      const TSentMessage& m = platform.Sent[i];
      const TCellMove& move = batch[i / 2];
      EXPECT_EQ(m.Queued, i < 5) << i;  // the batch's last message alone is waited for
      EXPECT_EQ(m.Message, i % 2 == 0 ? (move.Open ? cWM_LBUTTONDOWN : cWM_RBUTTONDOWN)
                                      : (move.Open ? cWM_LBUTTONUP : cWM_RBUTTONUP));
      EXPECT_EQ(m.LParam, MakePointParam(12 + 16 * move.Cell.X - 8, 55 + 16 * move.Cell.Y - 8));
    }
    ASSERT_EQ(platform.Posted.size(), c.posted);
    if (c.posted > 0) {
      const TSentMessage& last = platform.Sent.back();
      const bool wasDown = last.Message == cWM_LBUTTONDOWN || last.Message == cWM_RBUTTONDOWN;
      EXPECT_EQ(platform.Posted[0].Message, wasDown ? last.Message + 1 : last.Message) << "the matching button-up";
      EXPECT_EQ(platform.Posted[0].LParam, last.LParam);
    }
  }
}

}  // namespace
