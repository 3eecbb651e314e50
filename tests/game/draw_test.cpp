// The stand-in game's picture: the pixels the assistant's scans and cell recognition rely on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cell_reader.h"
#include "game/draw.h"
#include "game/game.h"
#include "game/input.h"

using namespace sapper;
using sapper_test::ReadCell;
using sapper_test::ScanTop;

namespace {

constexpr TColor kSilver = 0xC0C0C0, kWhite = 0xFFFFFF, kGrey = 0x808080, kBlack = 0, kYellow = 0x00FFFF,
                 kRed = 0x0000FF;

TPicture Draw(const TGame& game, const TPressState& press = TPressState{}) {
  TPicture p;
  DrawGame(game, press, p);
  return p;
}

// The code the assistant should read for a cell view.
int CodeOf(TCellView view) {
  switch (view) {
    case cvClosed: return 9;
    case cvFlag: return 11;
    case cvQuestion: return 12;
    case cvHitMine:
    case cvMine:
    case cvWrongFlag: return 10;
    default: return view - '0';
  }
}

// Reads one three-digit counter whose black box begins at (x0, y0): digits, '-' or '?'.
std::string ReadCounter(const TPicture& p, int x0, int y0) {
  static const std::map<int, char> kDigits = {{0x3F, '0'}, {0x06, '1'}, {0x5B, '2'}, {0x4F, '3'},
                                              {0x66, '4'}, {0x6D, '5'}, {0x7D, '6'}, {0x07, '7'},
                                              {0x7F, '8'}, {0x6F, '9'}, {0x40, '-'}};
  const int probe[7][2] = {{6, 1}, {10, 6}, {10, 15}, {6, 20}, {1, 15}, {1, 6}, {6, 11}};
  std::string text;
  for (int i = 0; i < 3; ++i) {
    int bits = 0;
    for (int s = 0; s < 7; ++s)
      if (p.Pixel(x0 + 13 * i + probe[s][0], y0 + probe[s][1]) == kRed) bits |= 1 << s;
    const auto it = kDigits.find(bits);
    text += it == kDigits.end() ? '?' : it->second;
  }
  return text;
}

void ExpectAllCellsRead(const TGame& game, const TPicture& p) {
  for (int r = 0; r < game.Height(); ++r)
    for (int c = 0; c < game.Width(); ++c)
      EXPECT_EQ(ReadCell(p, cBOARD_LEFT + 16 * c, cBOARD_TOP + 16 * r), CodeOf(game.View(c, r)))
          << "cell " << c << "," << r << " shows '" << static_cast<char>(game.View(c, r)) << "'";
}

}  // namespace

TEST(DrawLayout, BeginnerMatchesTheReferencePixels) {
  TGame fresh(TGameConfig::ForLevel(TLevel::Beginner), 7);
  TGame playing(TGameConfig::ForLevel(TLevel::Beginner), 7);
  playing.Open(4, 4);
  for (int c = 0; c < 9; ++c) playing.CycleMark(c, 8);
  for (int i = 0; i < 75; ++i) playing.Tick();
  ASSERT_EQ(playing.Status(), TGameStatus::Playing);

  for (const TGame* game : {&fresh, &playing}) {
    const TPicture p = Draw(*game);
    ASSERT_EQ(p.Width(), 170);
    ASSERT_EQ(p.Height(), 212);

    // Column 85 from the top down to the bevel.
    std::vector<TColor> column(55, kSilver);
    for (int y = 0; y <= 2; ++y) column[y] = kWhite;
    column[16] = kBlack;
    for (int y = 17; y <= 30; ++y) column[y] = kYellow;
    column[22] = column[27] = column[31] = kBlack;
    for (int y = 32; y <= 35; ++y) column[y] = kGrey;
    column[38] = column[39] = kWhite;
    for (int y = 52; y <= 54; ++y) column[y] = kGrey;
    for (int y = 0; y < 55; ++y) EXPECT_EQ(p.Pixel(85, y), column[y]) << "column 85, row " << y;

    for (int x = 0; x < 170; ++x) {
      const TColor expected = x >= 9 && x <= 157 ? kGrey : x == 158 ? kWhite : kSilver;
      EXPECT_EQ(p.Pixel(x, 52), expected) << "row 52, column " << x;
    }
    for (int y = 0; y < 212; ++y) {
      const TColor expected = y >= 52 && y <= 200 ? kGrey : y == 201 ? kWhite : kSilver;
      EXPECT_EQ(p.Pixel(9, y), expected) << "column 9, row " << y;
    }
    EXPECT_EQ(ScanTop(p), 52);
  }
}

TEST(DrawLayout, EveryLevelPutsTheBoardWhereTheScansLook) {
  const TGameConfig configs[] = {TGameConfig::ForLevel(TLevel::Beginner), TGameConfig::ForLevel(TLevel::Intermediate),
                                 TGameConfig::ForLevel(TLevel::Expert), TGameConfig::Custom(30, 24, 200),
                                 TGameConfig::Custom(10, 11, 20)};
  for (const TGameConfig& config : configs) {
    TGame game(config, 3);
    const TPicture p = Draw(game);
    const int w = 16 * config.Width + 26, h = 16 * config.Height + 68;
    SCOPED_TRACE(std::to_string(config.Width) + "x" + std::to_string(config.Height));
    ASSERT_EQ(p.Width(), w);
    ASSERT_EQ(p.Height(), h);
    EXPECT_EQ(ClientWidth(config.Width), w);
    EXPECT_EQ(ClientHeight(config.Height), h);
    EXPECT_EQ(ScanTop(p), 52);
    EXPECT_EQ(p.Pixel(w / 2, 20), kYellow);
    // The bevel: grey top side from column 9 to W - 13, grey left side from row 52 to H - 12,
    // the light sides at column W - 12 and row H - 11.
    EXPECT_EQ(p.Pixel(8, 52), kSilver);
    EXPECT_EQ(p.Pixel(9, 52), kGrey);
    EXPECT_EQ(p.Pixel(w - 13, 52), kGrey);
    EXPECT_EQ(p.Pixel(w - 12, 52), kWhite);
    EXPECT_EQ(p.Pixel(w - 11, 52), kSilver);
    EXPECT_EQ(p.Pixel(9, h - 12), kGrey);
    EXPECT_EQ(p.Pixel(9, h - 11), kWhite);
    EXPECT_EQ(p.Pixel(9, h - 10), kSilver);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p.Pixel(w / 2, 52 + i), kGrey);
      EXPECT_EQ(p.Pixel(9 + i, 100), kGrey);
      EXPECT_EQ(p.Pixel(w - 12 + i - 2, 100), kWhite);
      EXPECT_EQ(p.Pixel(100, h - 13 + i), kWhite);
    }
    // Every cell starts closed and the first one begins at (12, 55).
    EXPECT_EQ(p.Pixel(12, 55), kWhite);
    EXPECT_EQ(p.Pixel(11, 55), kGrey);
    ExpectAllCellsRead(game, p);
  }
}

TEST(DrawLayout, EveryFaceKeepsTheColoursTheScanFollows) {
  TGame game = TGame::FromLayout({"*........", ".........", ".........", ".........", ".........", ".........",
                                  ".........", ".........", "........*"},
                                 true);
  TPressState press;
  const TPicture normal = Draw(game);
  press.BoardHeld = true;
  press.Col = press.Row = 3;
  const TPicture surprised = Draw(game, press);
  press = TPressState{};
  press.FacePressed = true;
  const TPicture pushed = Draw(game, press);
  TGame lost = game;
  lost.Open(0, 0 + 1);
  lost.Open(0, 0);
  ASSERT_EQ(lost.Status(), TGameStatus::Lost);
  TGame won = game;
  won.Open(4, 4);
  ASSERT_EQ(won.Status(), TGameStatus::Won);

  const TPicture faces[] = {normal, surprised, pushed, Draw(lost), Draw(won)};
  for (const TPicture& p : faces) EXPECT_EQ(ScanTop(p), 52);
  // The faces really differ from one another in the middle column.
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j) {
      bool differ = false;
      for (int y = 0; y < 52; ++y)
        differ |= faces[i].Pixel(85, y) != faces[j].Pixel(85, y) || faces[i].Pixel(82, y) != faces[j].Pixel(82, y) ||
                  faces[i].Pixel(88, y) != faces[j].Pixel(88, y);
      EXPECT_TRUE(differ) << "faces " << i << " and " << j;
    }
  EXPECT_TRUE(FaceAtPoint(game, 85, 24));
  EXPECT_FALSE(FaceAtPoint(game, 85, 45));
}

TEST(DrawCells, EveryCellKindReadsAsItsCode) {
  const std::vector<std::pair<TCellView, bool>> kinds = {
      {cvClosed, false},       {cvFlag, false},         {cvQuestion, false},     {cvHitMine, false},
      {cvMine, false},         {cvWrongFlag, false},    {cvClosed, true},        {cvQuestion, true},
      {TCellView('0'), false}, {TCellView('1'), false}, {TCellView('2'), false}, {TCellView('3'), false},
      {TCellView('4'), false}, {TCellView('5'), false}, {TCellView('6'), false}, {TCellView('7'), false},
      {TCellView('8'), false}};
  // What lies under the cell: a closed cell, an open one, or the white bottom of the bevel.
  enum Below { kClosedBelow, kOpenBelow, kBevelBelow };
  for (const auto& kind : kinds) {
    for (Below below : {kClosedBelow, kOpenBelow, kBevelBelow}) {
      TPicture p(16, 48, kSilver);
      DrawCell(p, 0, 0, cvClosed, false);
      DrawCell(p, 0, 16, kind.first, kind.second);
      if (below == kClosedBelow) DrawCell(p, 0, 32, cvClosed, false);
      if (below == kOpenBelow) DrawCell(p, 0, 32, TCellView('0'), false);
      if (below == kBevelBelow) p.FillRect(0, 32, 15, 34, kWhite);
      std::string samples;
      const int expected = kind.second ? 0 : CodeOf(kind.first);
      EXPECT_EQ(ReadCell(p, 0, 16, &samples), expected) << "view '" << static_cast<char>(kind.first) << "' pressed "
                                                        << kind.second << " below " << below << " samples " << samples;
    }
  }
}

// The wrong flag as the real game draws it: the middle column reads, top to bottom, grey,
// silver, six black, two red, five black, silver; the red strokes cross there.
TEST(DrawCells, AWrongFlagIsTheMineCrossedOutAsTheRealGameShowsIt) {
  TPicture p(16, 16, kWhite);
  DrawCell(p, 0, 0, cvWrongFlag, false);
  std::vector<TColor> column;
  for (int y = 0; y < 16; ++y) column.push_back(p.Pixel(8, y));
  std::vector<TColor> expected = {kGrey, kSilver};
  expected.insert(expected.end(), 6, kBlack);
  expected.insert(expected.end(), 2, kRed);
  expected.insert(expected.end(), 5, kBlack);
  expected.push_back(kSilver);
  EXPECT_EQ(column, expected);
  // Red on both diagonals, away from the middle column too.
  EXPECT_EQ(p.Pixel(3, 3), kRed);
  EXPECT_EQ(p.Pixel(13, 3), kRed);
  EXPECT_EQ(p.Pixel(3, 13), kRed);
  EXPECT_EQ(p.Pixel(13, 13), kRed);
}

TEST(DrawCells, NumbersThatDecideByColourShowThatColour) {
  const std::pair<char, TColor> kinds[] = {
      {'1', 0xFF0000}, {'2', 0x008000}, {'4', 0x800000}, {'5', 0x000080}, {'6', 0x808000}};
  for (const auto& kind : kinds) {
    TPicture p(16, 16, 0);
    DrawCell(p, 0, 0, TCellView(kind.first), false);
    int hits = 0;
    for (int y = 0; y < 16; ++y) hits += p.Pixel(8, y) == kind.second;
    EXPECT_GE(hits, 2) << kind.first;
    // An open cell: the grid line along its top and left.
    EXPECT_EQ(p.Pixel(5, 0), kGrey);
    EXPECT_EQ(p.Pixel(0, 5), kGrey);
  }
}

TEST(DrawBoard, GamesInProgressLostAndWonReadCellByCell) {
  // An Expert game: open, flag and mark cells, read it, then lose it and read it again.
  TGame game(TGameConfig::ForLevel(TLevel::Expert), 2024);
  game.Open(15, 8);
  int marked = 0;
  for (int r = 0; r < game.Height() && marked < 20; ++r)
    for (int c = 0; c < game.Width() && marked < 20; ++c)
      if (game.View(c, r) == cvClosed) {
        game.CycleMark(c, r);
        if (marked % 3 == 0) game.CycleMark(c, r);  // a question mark
        ++marked;
      }
  ASSERT_EQ(game.Status(), TGameStatus::Playing);
  ExpectAllCellsRead(game, Draw(game));

  // Lose on the first mine still closed, in the bottom rows if there is one.
  for (int r = game.Height() - 1; r >= 0 && game.Status() == TGameStatus::Playing; --r)
    for (int c = 0; c < game.Width(); ++c)
      if (game.IsMine(c, r) && game.View(c, r) == cvClosed) {
        game.Open(c, r);
        break;
      }
  ASSERT_EQ(game.Status(), TGameStatus::Lost);
  const std::string state = game.StateText();
  for (char kind : {'X', '*', 'W', 'F', '#'})
    EXPECT_NE(state.find(kind, state.find("view")), std::string::npos) << kind;
  ExpectAllCellsRead(game, Draw(game));

  // A won board with a 7 and an 8; the bottom row holds numbers and flags.
  TGame won = TGame::FromLayout({"*.........", "..........", "..........", "..........", ".***......", ".*.*......",
                                 ".***......", "......***.", "......*.*.", "......**.."},
                                true);
  for (int r = 0; r < won.Height(); ++r)
    for (int c = 0; c < won.Width(); ++c)
      if (!won.IsMine(c, r)) won.Open(c, r);
  ASSERT_EQ(won.Status(), TGameStatus::Won);
  ASSERT_EQ(won.View(7, 8), TCellView('7'));
  ASSERT_EQ(won.View(2, 5), TCellView('8'));
  ASSERT_EQ(won.View(8, 9), TCellView('2'));
  ExpectAllCellsRead(won, Draw(won));
}

TEST(DrawPanel, CountersShowMinesLeftAndSeconds) {
  TGame game(TGameConfig::ForLevel(TLevel::Beginner), 5);
  EXPECT_EQ(ReadCounter(Draw(game), 17, 14), "010");
  EXPECT_EQ(ReadCounter(Draw(game), 170 - 56, 14), "000");
  for (int c = 0; c < 9; ++c) game.CycleMark(c, 0), game.CycleMark(c, 1);
  EXPECT_EQ(ReadCounter(Draw(game), 17, 14), "-08");
  for (int c = 0; c < 9; ++c)
    for (int r = 2; r < 9; ++r) game.CycleMark(c, r);
  EXPECT_EQ(ReadCounter(Draw(game), 17, 14), "-71");
  TGame wide(TGameConfig::Custom(30, 24, 10), 5);
  for (int c = 0; c < 30; ++c)
    for (int r = 0; r < 5; ++r) wide.CycleMark(c, r);
  EXPECT_EQ(ReadCounter(Draw(wide), 17, 14), "-99");  // -140 shows as far as three digits go

  TGame timed(TGameConfig::ForLevel(TLevel::Expert), 5);
  timed.Open(0, 0);
  for (int i = 0; i < 123; ++i) timed.Tick();
  const int w = ClientWidth(30);
  ASSERT_EQ(timed.Status(), TGameStatus::Playing);
  EXPECT_EQ(ReadCounter(Draw(timed), w - 56, 14), "123");
  for (int i = 0; i < 2000; ++i) timed.Tick();
  EXPECT_EQ(ReadCounter(Draw(timed), w - 56, 14), "999");
  EXPECT_EQ(ReadCounter(Draw(timed), 17, 14), "099");
}

TEST(DrawPress, HeldCellsLookOpenWhileFlagsStayRaised) {
  TGame game(TGameConfig::ForLevel(TLevel::Beginner), 9);
  game.CycleMark(4, 3);
  TPressState press;
  press.BoardHeld = true;
  press.Col = 4;
  press.Row = 4;
  TPicture p = Draw(game, press);
  EXPECT_EQ(ReadCell(p, cBOARD_LEFT + 64, cBOARD_TOP + 64), 0);
  EXPECT_EQ(ReadCell(p, cBOARD_LEFT + 80, cBOARD_TOP + 64), 9);
  press.Chording = true;
  p = Draw(game, press);
  for (int r = 3; r <= 5; ++r)
    for (int c = 3; c <= 5; ++c)
      EXPECT_EQ(ReadCell(p, cBOARD_LEFT + 16 * c, cBOARD_TOP + 16 * r), c == 4 && r == 3 ? 11 : 0);
  EXPECT_EQ(ReadCell(p, cBOARD_LEFT + 16 * 6, cBOARD_TOP + 16 * 4), 9);
}

namespace {

// before with the areas of after copied over it.
TPicture CopyAreas(TPicture before, const TPicture& after, const std::vector<TRect>& areas) {
  for (const TRect& a : areas)
    for (int y = a.Top; y <= a.Bottom; ++y)
      for (int x = a.Left; x <= a.Right; ++x) before.SetPixel(x, y, after.Pixel(x, y));
  return before;
}

int AdjacentMines(const TGame& game, int c, int r) {
  int n = 0;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      const int x = c + dc, y = r + dr;
      n += (dc || dr) && x >= 0 && y >= 0 && x < game.Width() && y < game.Height() && game.IsMine(x, y);
    }
  return n;
}

// The first closed safe cell, from the bottom-right, whose count of mines around it is zero or not.
std::pair<int, int> ClosedSafeCell(const TGame& game, bool zero) {
  for (int r = game.Height() - 1; r >= 0; --r)
    for (int c = game.Width() - 1; c >= 0; --c)
      if (game.View(c, r) == cvClosed && !game.IsMine(c, r) && (AdjacentMines(game, c, r) == 0) == zero) return {c, r};
  return {-1, -1};
}

}  // namespace

// The window paints only what a message changed: these areas must cover every changed pixel,
// and a click's areas must stay on its own cell and the panel.
TEST(DrawChanges, AClickRepaintsItsCellAndThePanelOnly) {
  TGame game(TGameConfig::ForLevel(TLevel::Expert), 2024);
  game.Open(15, 8);
  TGameInput input(game);
  const auto [numberCol, numberRow] = ClosedSafeCell(game, false);
  const auto [flagCol, flagRow] = std::pair<int, int>{numberCol == 0 ? 1 : 0, numberRow};
  ASSERT_GE(numberCol, 0);
  ASSERT_EQ(game.View(flagCol, flagRow), cvClosed);
  struct TStep {
    const char* What;
    std::uint32_t Message;
    int Col, Row;
  };
  const TStep steps[] = {
      {"a right button-down flags the cell and counts the mines down", cWM_RBUTTONDOWN, flagCol, flagRow},
      {"its button-up changes nothing", cWM_RBUTTONUP, flagCol, flagRow},
      {"a left button-down holds the cell and the face looks surprised", cWM_LBUTTONDOWN, numberCol, numberRow},
      {"its button-up opens a number and the face smiles again", cWM_LBUTTONUP, numberCol, numberRow},
  };
  TPicture before = Draw(game, input.Press());
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.What);
    const int x = cBOARD_LEFT + 16 * step.Col + 8, y = cBOARD_TOP + 16 * step.Row + 8;
    input.HandleMessage(step.Message, 0, MakePointParam(x, y));
    const TPicture after = Draw(game, input.Press());
    const std::vector<TRect> areas = ChangedAreas(before, after);
    EXPECT_EQ(CopyAreas(before, after, areas), after);
    if (step.Message == cWM_RBUTTONUP) {
      EXPECT_TRUE(areas.empty());
    }
    for (const TRect& a : areas) {
      if (a.Bottom < cBOARD_TOP) {
        EXPECT_EQ(a.Top, 0);  // the panel: the counter and the face lie inside it, the board outside
        continue;
      }
      const int cellLeft = cBOARD_LEFT + 16 * step.Col, cellTop = cBOARD_TOP + 16 * step.Row;
      EXPECT_EQ(a.Top, cellTop);
      EXPECT_EQ(a.Bottom, cellTop + 15);
      EXPECT_GE(a.Left, cellLeft);
      EXPECT_LE(a.Right, cellLeft + 15);
      // Tight: the area's outer columns hold a changed pixel.
      bool leftChanged = false, rightChanged = false;
      for (int yy = a.Top; yy <= a.Bottom; ++yy) {
        leftChanged = leftChanged || before.Pixel(a.Left, yy) != after.Pixel(a.Left, yy);
        rightChanged = rightChanged || before.Pixel(a.Right, yy) != after.Pixel(a.Right, yy);
      }
      EXPECT_TRUE(leftChanged && rightChanged);
    }
    if (step.Message != cWM_RBUTTONUP) {
      EXPECT_EQ(areas.size(), 2u);  // the panel and one row of cells
    }
    before = after;
  }
}

TEST(DrawChanges, AreaOpeningsLossesAndNewSizesAreCoveredWhole) {
  TGame game(TGameConfig::ForLevel(TLevel::Expert), 77);
  game.Open(29, 15);
  TPicture before = Draw(game);
  EXPECT_TRUE(ChangedAreas(before, before).empty());

  // An area opening spans several rows of cells: one area per row, each covering its changes.
  const auto [c, r] = ClosedSafeCell(game, true);
  ASSERT_GE(c, 0);
  game.Open(c, r);
  TPicture after = Draw(game);
  std::vector<TRect> areas = ChangedAreas(before, after);
  EXPECT_EQ(CopyAreas(before, after, areas), after);
  EXPECT_GE(areas.size(), 2u);
  for (std::size_t i = 1; i < areas.size(); ++i) EXPECT_GT(areas[i].Top, areas[i - 1].Bottom);

  // A loss shows every mine and the lost face.
  before = after;
  for (int y = 0; y < game.Height() && game.Status() == TGameStatus::Playing; ++y)
    for (int x = 0; x < game.Width(); ++x)
      if (game.IsMine(x, y) && game.View(x, y) == cvClosed) {
        game.Open(x, y);
        break;
      }
  ASSERT_EQ(game.Status(), TGameStatus::Lost);
  after = Draw(game);
  areas = ChangedAreas(before, after);
  EXPECT_EQ(CopyAreas(before, after, areas), after);

  // Another size: the whole new picture.
  const TPicture beginner = Draw(TGame(TGameConfig::ForLevel(TLevel::Beginner), 1));
  areas = ChangedAreas(after, beginner);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0], (TRect{0, 0, beginner.Width() - 1, beginner.Height() - 1}));
}
