// The hint: what a board proves, the guess where it proves no safe cell, the chance's text, the
// marks' picture, and a read of the game that sends it nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/inproc.h"
#include "play/hint.h"
#include "play/simulate.h"
#include "solver/ascii_board.h"
#include "solver/solver.h"
#include "test_platform.h"

namespace {

std::string Text(const THint& hint) {
  static const char* const kEnds[] = {"shown", "no window", "not visible", "not running", "inconsistent", "doubtful"};
  std::string text = kEnds[static_cast<int>(hint.End)];
  for (const THintCell& c : hint.Cells)
    text += std::string(c.Mark == THintMark::Safe   ? " safe "
                        : c.Mark == THintMark::Mine ? " mine "
                                                    : " guess ") +
            std::to_string(c.Cell.X) + "," + std::to_string(c.Cell.Y);
  return text;
}

struct THintCase {
  const char* Name;
  std::vector<std::string> Board;
  int Mines;
  const char* Shows;
};

class HintCases : public ::testing::TestWithParam<THintCase> {};

TEST_P(HintCases, MarksWhatTheBoardProves) {
  const THintCase& c = GetParam();
  EXPECT_EQ(Text(ChooseHint(AsciiBoard(c.Board), c.Mines)), c.Shows);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HintCases,
    ::testing::Values(
        // The three 1s put the mine in the middle of the column beside them.
        THintCase{"SafeAndMine", {"01#", "01#", "01#"}, solver::cUNKNOWN_MINES, "shown safe 3,1 mine 3,2 safe 3,3"},
        // A flag is shown already: it gets no mark.
        THintCase{"FlagNotMarked", {"1F", "1#"}, solver::cUNKNOWN_MINES, "shown safe 2,2"},
        // The mine count proves what the numbers alone do not: one mine, and it is the 1's.
        THintCase{"MineCount", {"1###"}, 1, "shown mine 2,1 safe 3,1 safe 4,1"},
        THintCase{"FreshBoardCorner", {"###", "###"}, 1, "shown guess 3,2"},
        THintCase{"MineShown", {"1*", "1#"}, solver::cUNKNOWN_MINES, "not running"},
        THintCase{"NothingClosed", {"11", "F1"}, 1, "not running"},
        THintCase{"Inconsistent", {"2#", "00"}, solver::cUNKNOWN_MINES, "inconsistent"}),
    [](const ::testing::TestParamInfo<THintCase>& info) { return std::string(info.param.Name); });

// Where nothing is proved safe, the full player's guess and its chance, after any proved mines.
TEST(Hint, NothingProvedShowsTheFullPlayersGuess) {
  for (const std::vector<std::string>& rows :
       std::vector<std::vector<std::string>>{{"1##", "###", "###"}, {"1###", "####", "####"}}) {
    const TBoardMap map = AsciiBoard(rows);
    const solver::TDecision d = solver::SolveFull(map, 3);
    ASSERT_EQ(d.Outcome, solver::TOutcome::Guess) << rows[0];
    const THint hint = ChooseHint(map, 3);
    ASSERT_EQ(hint.End, THintEnd::Shown);
    ASSERT_FALSE(hint.Cells.empty());
    const THintCell& guess = hint.Cells.back();
    EXPECT_EQ(guess.Mark, THintMark::Guess);
    EXPECT_EQ(guess.Cell, d.Moves[0].Cell);
    EXPECT_DOUBLE_EQ(hint.GuessSafe, d.SafeChance);
    EXPECT_GT(hint.GuessSafe, 0.0);
    EXPECT_LT(hint.GuessSafe, 1.0);
    EXPECT_EQ(hint.Cells.size(), 1u);
  }
  // Two mines: the 1's is proved and marked, the other is one of the last two cells.
  const THint mines = ChooseHint(AsciiBoard({"1###"}), 2);
  EXPECT_EQ(Text(mines).substr(0, 21), "shown mine 2,1 guess ");
  EXPECT_DOUBLE_EQ(mines.GuessSafe, 0.5);
}

TEST(Hint, ChanceText) {
  const std::pair<double, const char*> cases[] = {{0.83, "83%"},  {0.834, "83%"}, {0.835, "84%"}, {1.0, "100%"},
                                                  {0.999, "99%"}, {0.0, "0%"},    {0.004, "1%"},  {0.5, "50%"}};
  for (const auto& c : cases) EXPECT_EQ(ChanceText(c.first), c.second) << c.first;
}

// The marks' picture: each mark inside its own cell, everything else the key colour; a ring
// (hollow) for a safe cell, a cross (solid centre) for a mine, a frame and a label for a guess.
TEST(Hint, MarksAreDrawnInTheirCellsAndDifferInShape) {
  const TRect mapRect{12, 55, 12 + 4 * cCELL_SIZE, 55 + 3 * cCELL_SIZE};
  THint hint;
  hint.End = THintEnd::Shown;
  hint.Cells = {{TPoint{1, 1}, THintMark::Safe}, {TPoint{3, 1}, THintMark::Mine}, {TPoint{2, 3}, THintMark::Guess}};
  hint.GuessSafe = 0.83;
  TPicture overlay(90, 120);
  DrawHint(hint, mapRect, overlay);
  auto cellLeft = [&](int col) { return mapRect.Left + (col - 1) * cCELL_SIZE; };
  auto cellTop = [&](int row) { return mapRect.Top + (row - 1) * cCELL_SIZE; };
  auto inCell = [&](int x, int y, int col, int row) {
    return x >= cellLeft(col) && x < cellLeft(col) + cCELL_SIZE && y >= cellTop(row) && y < cellTop(row) + cCELL_SIZE;
  };
  // The shapes: which pixels of its cell each mark covers.
  auto mask = [&](int col, int row) {
    std::set<std::pair<int, int>> covered;
    for (int y = 0; y < cCELL_SIZE; ++y)
      for (int x = 0; x < cCELL_SIZE; ++x)
        if (overlay.Pixel(cellLeft(col) + x, cellTop(row) + y) != cHINT_KEY) covered.insert({x, y});
    return covered;
  };
  const auto ring = mask(1, 1), cross = mask(3, 1), frame = mask(2, 3);
  EXPECT_FALSE(ring.empty());
  EXPECT_NE(ring, cross);
  EXPECT_NE(ring, frame);
  EXPECT_NE(cross, frame);
  EXPECT_EQ(ring.count({7, 7}), 0u) << "the ring is hollow";
  EXPECT_EQ(cross.count({7, 7}), 1u) << "the cross goes through the centre";
  EXPECT_EQ(frame.count({7, 7}), 0u) << "the frame is hollow";
  EXPECT_EQ(frame.count({0, 0}), 1u) << "the frame runs along the cell's edge";
  EXPECT_NE(overlay.Pixel(cellLeft(1) + 7, cellTop(1) + 2), overlay.Pixel(cellLeft(3) + 7, cellTop(1) + 7))
      << "safe and mine also differ in colour";
  // The label: above the guess, and nothing else outside the three cells.
  int label = 0;
  for (int y = 0; y < overlay.Height(); ++y)
    for (int x = 0; x < overlay.Width(); ++x) {
      if (overlay.Pixel(x, y) == cHINT_KEY || inCell(x, y, 1, 1) || inCell(x, y, 3, 1) || inCell(x, y, 2, 3)) continue;
      EXPECT_LT(y, cellTop(3)) << "a mark pixel at " << x << "," << y;
      ++label;
    }
  EXPECT_GT(label, 0);
  // Another chance, another label.
  TPicture other(90, 120);
  hint.GuessSafe = 0.5;
  DrawHint(hint, mapRect, other);
  EXPECT_NE(other, overlay);
  // The key colour everywhere for no mark.
  DrawHint(THint{}, mapRect, other);
  EXPECT_EQ(other, TPicture(90, 120, cHINT_KEY));
}

// After the marks window is hidden, a copy of the game's client area tells whether the screen
// still shows the marks: any mark of any kind, in full colour or as a 16-bit screen gives it back.
TEST(Hint, MarksShowInACopyOnlyWhereTheyLie) {
  const TRect mapRect{12, 55, 12 + 4 * cCELL_SIZE, 55 + 3 * cCELL_SIZE};
  THint hint;
  hint.Cells = {{TPoint{1, 1}, THintMark::Safe}, {TPoint{3, 1}, THintMark::Mine}, {TPoint{2, 3}, THintMark::Guess}};
  hint.GuessSafe = 0.83;
  TPicture marks(90, 120);
  DrawHint(hint, mapRect, marks);
  const TPicture game(90, 120, 0x00C0C0C0u);
  // The screen with the marks over the game inside the rectangle given (inclusive), reduced to a
  // 5-6-5 screen's colours when asked.
  auto screen = [&](TRect over, bool reduced) {
    TPicture shown = game;
    for (int y = over.Top; y <= over.Bottom; ++y)
      for (int x = over.Left; x <= over.Right; ++x)
        if (marks.Pixel(x, y) != cHINT_KEY) shown.SetPixel(x, y, marks.Pixel(x, y));
    if (reduced)
      for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
          const TColor c = shown.Pixel(x, y);
          const TColor r = c & 0xF8, g = (c >> 8) & 0xFC, b = (c >> 16) & 0xF8;
          shown.SetPixel(x, y, (r | r >> 5) | (g | g >> 6) << 8 | (b | b >> 5) << 16);
        }
    return shown;
  };
  auto cell = [&](int col, int row) {
    const int left = mapRect.Left + (col - 1) * cCELL_SIZE, top = mapRect.Top + (row - 1) * cCELL_SIZE;
    return TRect{left, top, left + cCELL_SIZE - 1, top + cCELL_SIZE - 1};
  };
  const TRect all{0, 0, 89, 119}, none{0, 0, -1, -1};
  const struct {
    const char* what;
    TPicture shown;
    bool marks;
  } cases[] = {
      {"the game alone", screen(none, false), false},
      {"every mark", screen(all, false), true},
      {"every mark on a 16-bit screen", screen(all, true), true},
      {"the safe cell's ring alone", screen(cell(1, 1), false), true},
      {"the mine's cross alone", screen(cell(3, 1), true), true},
      {"the guess's frame alone", screen(cell(2, 3), false), true},
      {"no copy at all", TPicture(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(MarksShowIn(marks, c.shown), c.marks) << c.what;
}

// A guess in the top row has its label below the cell, inside the picture.
TEST(Hint, TheLabelStaysInsideThePicture) {
  THint hint;
  hint.Cells = {{TPoint{1, 1}, THintMark::Guess}};
  hint.GuessSafe = 0.07;
  TPicture overlay(40, 60);
  DrawHint(hint, TRect{0, 0, 16, 16}, overlay);
  bool below = false;
  for (int y = cCELL_SIZE; y < overlay.Height(); ++y)
    for (int x = 0; x < overlay.Width(); ++x) below = below || overlay.Pixel(x, y) != cHINT_KEY;
  EXPECT_TRUE(below);
}

// The read through the in-process game: the marks of the board it shows, and not one message sent.
TEST(Hint, ReadSendsNothingToTheGame) {
  sapper::TGameConfig config = sapper::TGameConfig::ForLevel(sapper::TLevel::Expert);
  sapper::TGame game(config, sim::GameSeed(41, 2));
  game.Open(29, 15);
  sapper::TInProcessGame window(game);
  const std::string before = game.StateText();
  const THintRead read = ReadHint(window);
  EXPECT_EQ(window.MessagesSent(), 0);
  EXPECT_EQ(game.StateText(), before);
  ASSERT_EQ(read.Hint.End, THintEnd::Shown);
  EXPECT_EQ(read.Window, sapper::TInProcessGame::cHANDLE);
  EXPECT_GT(read.MapRect.Left, 0);
  // Every mark says the truth of its cell.
  for (const THintCell& c : read.Hint.Cells) {
    if (c.Mark == THintMark::Guess) continue;
    EXPECT_EQ(game.IsMine(c.Cell.X - 1, c.Cell.Y - 1), c.Mark == THintMark::Mine) << c.Cell.X << "," << c.Cell.Y;
  }
  window.SetOpen(false);
  const THintRead none = ReadHint(window);
  EXPECT_EQ(none.Hint.End, THintEnd::NoWindow);
  EXPECT_EQ(HintAccount(none).End, TSearchEnd::NoWindow);
}

// A read that marks nothing gives the reason of a search that played nothing.
TEST(Hint, NothingToMarkIsToldAsASearchEnd) {
  const std::pair<THintEnd, TSearchEnd> cases[] = {{THintEnd::NotVisible, TSearchEnd::NotVisible},
                                                   {THintEnd::Inconsistent, TSearchEnd::Inconsistent},
                                                   {THintEnd::Doubtful, TSearchEnd::Doubtful}};
  for (const auto& c : cases) {
    THintRead read;
    read.Window = 7;
    read.Hint.End = c.first;
    read.Visibility.State = TVisibility::Covered;
    const TSearchAccount account = HintAccount(read);
    EXPECT_EQ(account.End, c.second);
    EXPECT_EQ(account.Moves, 0);
    EXPECT_EQ(account.Visibility.State, TVisibility::Covered);
  }
  THintRead read;
  read.Window = 7;
  EXPECT_EQ(HintAccount(read).End, TSearchEnd::NoBoard);  // a window with no board in it
  read.Hint = ChooseHint(AsciiBoard({"1*", "1#"}), solver::cUNKNOWN_MINES);
  EXPECT_EQ(HintAccount(read).End, TSearchEnd::Lost);
  read.Hint = ChooseHint(AsciiBoard({"11", "F1"}), 1);
  EXPECT_EQ(HintAccount(read).End, TSearchEnd::Won);
}

// A board on which a cell showed a colour none of the game's shows no mark: the marks would be
// proved from a code that may be wrong.
TEST(Hint, ADoubtfulBoardShowsNothing) {
  sapper::TGame game(sapper::TGameConfig::ForLevel(sapper::TLevel::Expert), sim::GameSeed(41, 2));
  game.Open(29, 15);
  sapper::TInProcessGame clean(game);
  ASSERT_EQ(ReadHint(clean).Hint.End, THintEnd::Shown);
  sapper::TInProcessGame window(game);
  TTestPlatform smudged(window);
  smudged.Smudge = TPoint{12 + 8, 55 + 1};  // the top-left cell, its second row
  const THintRead read = ReadHint(smudged);
  EXPECT_EQ(Text(read.Hint), "doubtful");
  EXPECT_EQ(window.MessagesSent(), 0);
}

}  // namespace
