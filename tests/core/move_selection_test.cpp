// Move selection: the neighbour survey, the open and flag tests, the order in which numbers and
// neighbours are tried, and the two mouse messages of a move.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/counting.h"
#include "core/prj_class.h"
#include "test_platform.h"
#include "helper_probe.h"

namespace {

constexpr TWindowHandle kWindow = 0x0BAD;

// A board map from its board rows (codes, all rows one length), framed by the border ring.
TBoardMap Board(const std::vector<std::vector<std::uint8_t>>& rows) {
  const std::size_t columns = rows.empty() ? 0 : rows[0].size();
  TBoardMap map(rows.size() + 2, std::vector<std::uint8_t>(columns + 2, cCELL_BORDER));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < columns; ++c) map[r + 1][c + 1] = rows[r][c];
  return map;
}

// A helper whose last read found this board at this rectangle, bound to kWindow.
struct TBoardHelper {
  TTestPlatform platform;
  THelper helper{platform};

  TBoardHelper(const std::vector<std::vector<std::uint8_t>>& rows, TRect rect = TRect{12, 55, 0, 0}) {
    THelperProbe::Map(helper) = Board(rows);
    const std::int32_t columns = rows.empty() ? 0 : static_cast<std::int32_t>(rows[0].size());
    THelperProbe::SetMapSize(helper, TPoint{columns, static_cast<std::int32_t>(rows.size())});
    rect.Right = rect.Left + 16 * columns - 1;
    rect.Bottom = rect.Top + 16 * static_cast<std::int32_t>(rows.size()) - 1;
    THelperProbe::SetMapRect(helper, rect);
    THelperProbe::SetHandle(helper, kWindow);
  }
  bool MakeMove() { return THelperProbe::MakeMove(helper); }
};

constexpr std::uint8_t F = cCELL_FLAG, C = cCELL_CLOSED, M = cCELL_MINE, Q = cCELL_QUESTION;

// The expected pair of messages for a move on the cell's centre.
void ExpectMove(const std::vector<TSentMessage>& sent, bool open, std::int32_t x, std::int32_t y) {
  ASSERT_EQ(sent.size(), 2u);
  const std::uintptr_t lParam = static_cast<std::uintptr_t>(y) << 16 | static_cast<std::uintptr_t>(x);
  const std::uint32_t down = open ? 0x0201u : 0x0204u;
  const std::uint32_t up = open ? 0x0202u : 0x0205u;
  const std::uintptr_t wParam = open ? 1u : 2u;
  EXPECT_EQ(sent[0].Window, kWindow);
  EXPECT_EQ(sent[0].Message, down);
  EXPECT_EQ(sent[0].WParam, wParam);
  EXPECT_EQ(sent[0].LParam, lParam);
  EXPECT_EQ(sent[1].Window, kWindow);
  EXPECT_EQ(sent[1].Message, up);
  EXPECT_EQ(sent[1].WParam, wParam) << "the button-up message carries the button too";
  EXPECT_EQ(sent[1].LParam, lParam);
}

// The neighbourhood of the worked example: a number n at column 5, row 3 with a flag above left,
// three closed cells above, upper right and right, and a flag below right; the numbers beside it
// carry more flags than their value, so they prove nothing themselves.
std::vector<std::vector<std::uint8_t>> ExampleRows(std::uint8_t n) {
  return {
      {0, 0, 0, 0, 0, 0, 0},  //
      {0, 0, F, F, C, C, 0},  //
      {0, 0, 0, 1, n, C, 0},  //
      {0, 0, 0, 0, 1, F, 0},  //
      {0, 0, 0, 0, 0, F, 0},  //
  };
}

}  // namespace

TEST(MoveSurvey, CountsFlagsAndClosedCellsAndFindsTheFirstClosedInOrder) {
  TBoardHelper b(ExampleRows(2));
  EXPECT_EQ(THelperProbe::SurveyNeighbours(b.helper, TPoint{5, 3}), (TRect{2, 3, 5, 2}));
  // The 1 at (4, 3): two flags above, the closed cell upper right.
  EXPECT_EQ(THelperProbe::SurveyNeighbours(b.helper, TPoint{4, 3}), (TRect{2, 1, 5, 2}));
  // No closed neighbour: (-1, -1).
  EXPECT_EQ(THelperProbe::SurveyNeighbours(b.helper, TPoint{2, 4}), (TRect{0, 0, -1, -1}));
}

TEST(MoveSelection, WorkedExampleAndItsVariants) {
  struct TCase {
    std::uint8_t number;
    bool moves;
    bool open;
  };
  const TCase cases[] = {
      {1, false, false},  // over-flagged: 1 - 2 < 3
      {2, true, true},    // every mine flagged: open the cell above
      {3, false, false},  // one mine left for three closed cells
      {4, false, false},  // two mines left for three closed cells
      {5, true, false},   // three mines left for three closed cells: flag the cell above
      {6, true, false},   // more mines left than closed cells still flags
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "number " << int(c.number));
    TBoardHelper b(ExampleRows(c.number), TRect{20, 60, 0, 0});
    EXPECT_EQ(b.MakeMove(), c.moves);
    if (c.moves) {
      ExpectMove(b.platform.Sent, c.open, 92, 84);
      EXPECT_EQ(b.platform.Sent[0].LParam, 84u << 16 | 92u);
    } else {
      EXPECT_TRUE(b.platform.Sent.empty());
    }
    // The shared choice gives the same move, and names the number that proves it.
    TCountingMove move;
    EXPECT_EQ(ChooseCountingMove(THelperProbe::Map(b.helper), TPoint{7, 5}, move), c.moves);
    if (c.moves) {
      EXPECT_EQ(move.Cell, (TPoint{5, 2}));
      EXPECT_EQ(move.Open, c.open);
      EXPECT_EQ(move.Number, (TPoint{5, 3}));
    }
  }
}

TEST(MoveSelection, DecisionTableForOneNumber) {
  // A 3 x 3 board: the number in the middle, f flags on its first neighbours in clockwise order
  // from the upper left, k closed cells on its last ones, open empty cells between.
  struct TCase {
    int n, f, k;
    const char* result;  // "open", "flag" or "none"
    TPoint target;       // the first closed neighbour
  };
  const TCase cases[] = {
      {1, 0, 0, "none", {}},     {1, 1, 0, "none", {}},     {8, 8, 0, "none", {}},     {3, 3, 2, "open", {1, 3}},
      {1, 1, 7, "open", {2, 1}}, {2, 2, 1, "open", {1, 2}}, {1, 0, 1, "flag", {1, 2}}, {2, 0, 1, "flag", {1, 2}},
      {3, 1, 2, "flag", {1, 3}}, {8, 0, 8, "flag", {1, 1}}, {2, 1, 2, "none", {}},     {4, 2, 3, "none", {}},
      {2, 3, 1, "none", {}},     {1, 4, 4, "none", {}},     {5, 0, 4, "flag", {3, 3}},
  };
  const TPoint around[8] = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "n " << c.n << " f " << c.f << " k " << c.k);
    std::vector<std::vector<std::uint8_t>> rows(3, std::vector<std::uint8_t>(3, 0));
    rows[1][1] = static_cast<std::uint8_t>(c.n);
    for (int i = 0; i < c.f; ++i) rows[around[i].Y - 1][around[i].X - 1] = F;
    for (int i = 8 - c.k; i < 8; ++i) rows[around[i].Y - 1][around[i].X - 1] = C;
    TBoardHelper b(rows, TRect{0, 0, 0, 0});
    const bool moved = b.MakeMove();
    EXPECT_EQ(moved, std::string(c.result) != "none");
    if (std::string(c.result) == "none") {
      EXPECT_TRUE(b.platform.Sent.empty());
    } else {
      ExpectMove(b.platform.Sent, std::string(c.result) == "open", 16 * c.target.X - 8, 16 * c.target.Y - 8);
    }
  }
}

TEST(MoveSelection, TheFirstClosedNeighbourInClockwiseOrderIsClicked) {
  // Every pair of closed neighbours around a 1 without flags: the one earlier in the order
  // (upper left, above, upper right, right, lower right, below, lower left, left) is flagged.
  const TPoint around[8] = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}};
  for (int i = 0; i < 8; ++i) {
    for (int j = i + 1; j < 8; ++j) {
      SCOPED_TRACE(testing::Message() << "closed neighbours " << i << " and " << j);
      std::vector<std::vector<std::uint8_t>> rows(3, std::vector<std::uint8_t>(3, 0));
      rows[1][1] = 2;
      rows[around[i].Y - 1][around[i].X - 1] = C;
      rows[around[j].Y - 1][around[j].X - 1] = C;
      TBoardHelper b(rows, TRect{0, 0, 0, 0});
      ASSERT_TRUE(b.MakeMove());
      ExpectMove(b.platform.Sent, false, 16 * around[i].X - 8, 16 * around[i].Y - 8);
    }
  }
}

TEST(MoveSelection, UpperRowWinsThenLeftColumn) {
  // Row 2 holds a 1 that proves a flag at its right end; row 3 holds one further left that
  // proves an open. The upper row wins although its number lies further right.
  TBoardHelper upper({
      {0, 0, 0, 0, 0},  //
      {0, 0, 0, 1, C},  //
      {1, F, 0, 0, 0},  //
      {C, 0, 0, 0, 0},  //
  });
  ASSERT_TRUE(upper.MakeMove());
  ExpectMove(upper.platform.Sent, false, 5 * 16 + 12 - 8, 2 * 16 + 55 - 8);

  // Two numbers in one row: the left one wins although its move comes later in its survey.
  TBoardHelper left({
      {0, 0, 0, 0, C},  //
      {C, 1, 0, 1, 0},  //
      {0, 0, 0, 0, 0},  //
  });
  ASSERT_TRUE(left.MakeMove());
  ExpectMove(left.platform.Sent, false, 1 * 16 + 12 - 8, 2 * 16 + 55 - 8);
}

TEST(MoveSelection, QuestionMarksMinesAndBorderCountForNothing) {
  {
    // A 1 in the corner sees five border cells, two question marks and a mine: no closed
    // neighbour, no move.
    TBoardHelper b({{1, Q, 0}, {Q, M, 0}, {0, 0, 0}});
    EXPECT_FALSE(b.MakeMove());
    EXPECT_TRUE(b.platform.Sent.empty());
  }
  {
    // A mine is no flag: the 1 beside a mine and one closed cell still needs a mine, so the
    // closed cell is flagged.
    TBoardHelper b({{M, 1, C}, {0, 0, 0}});
    ASSERT_TRUE(b.MakeMove());
    ExpectMove(b.platform.Sent, false, 3 * 16 + 12 - 8, 1 * 16 + 55 - 8);
  }
  {
    // A question mark is no closed cell: it comes first in the order but the closed cell
    // after it is the one opened.
    TBoardHelper b({{Q, 0, F}, {0, 1, 0}, {C, 0, 0}});
    ASSERT_TRUE(b.MakeMove());
    ExpectMove(b.platform.Sent, true, 1 * 16 + 12 - 8, 3 * 16 + 55 - 8);
  }
  {
    // Codes 0, 9, 10, 11 and 12 never decide, whatever lies around them.
    TBoardHelper b({{0, C, M}, {F, Q, C}, {C, C, 0}});
    EXPECT_FALSE(b.MakeMove());
    EXPECT_TRUE(b.platform.Sent.empty());
  }
  {
    // The border ring is never visited, even if it held a number.
    TBoardHelper b({{C, C}, {C, C}});
    THelperProbe::Map(b.helper)[0][1] = 1;
    THelperProbe::Map(b.helper)[1][0] = 2;
    EXPECT_FALSE(b.MakeMove());
    EXPECT_TRUE(b.platform.Sent.empty());
  }
}

TEST(MoveSelection, NoBoardOrAMapThatDoesNotHoldTheBoardSendsNothing) {
  struct TCase {
    const char* what;
    TPoint size;
  };
  // The map holds a 3 x 2 board whose 1 proves a move.
  const TCase cases[] = {
      {"no rows", {3, 0}},
      {"no columns", {0, 2}},
      {"negative", {-1, -1}},
      {"more rows than the map", {3, 3}},
      {"more columns than the map", {4, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TBoardHelper b({{1, C, 0}, {0, 0, 0}});
    THelperProbe::SetMapSize(b.helper, c.size);
    EXPECT_FALSE(b.MakeMove());
    EXPECT_TRUE(b.platform.Sent.empty());
    TCountingMove move;
    EXPECT_FALSE(ChooseCountingMove(THelperProbe::Map(b.helper), c.size, move));
  }
  TBoardHelper empty({});
  EXPECT_FALSE(empty.MakeMove());
  EXPECT_TRUE(empty.platform.Sent.empty());
}

TEST(MoveSelection, OneCallSendsOneMoveAndChangesNothing) {
  // Every number here proves a move; one call plays only the first, and leaves the map and the
  // helper's fields as they were.
  TBoardHelper b({{1, C, 1}, {0, 0, 0}, {1, C, 1}});
  const TBoardMap before = THelperProbe::Map(b.helper);
  ASSERT_TRUE(b.MakeMove());
  ExpectMove(b.platform.Sent, false, 2 * 16 + 12 - 8, 1 * 16 + 55 - 8);
  EXPECT_EQ(THelperProbe::Map(b.helper), before);
  EXPECT_EQ(b.helper.GameMapSize(), (TPoint{3, 3}));
  EXPECT_EQ(b.helper.GameHWND(), kWindow);
  EXPECT_EQ(b.platform.Finds, 0) << "a move does not look the window up";
  EXPECT_EQ(b.platform.Captures, 0);
}
