// Cell recognition from the middle pixel column, and the refresh that ties the reading together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cells_fixture.h"
#include "core/prj_class.h"
#include "core/still_platform.h"
#include "test_platform.h"
#include "helper_probe.h"

using namespace fixture;

namespace {

// Reads one cell whose middle column (x = 8 of a 16-pixel-wide picture) shows letters from row 0;
// the picture is 17 rows high, and rows not given are of an unlisted colour.
int ReadOneCell(const std::string& letters) {
  THelper helper;
  TPicture& p = THelperProbe::Picture(helper);
  p.SetSize(16, 17, kOther);
  PaintColumn(p, 8, 0, letters);
  THelperProbe::SetMapRect(helper, TRect{0, 0, 15, 15});
  THelperProbe::SetMapSize(helper, TPoint{1, 1});
  THelperProbe::ResetMap(helper);
  THelperProbe::ReadCells(helper);
  return helper.BoardMap()[1][1];
}

}  // namespace

TEST(CellRecognition, SampleColumns) {
  const struct {
    const char* Letters;
    int Code;
    const char* Why;
  } cases[] = {
      // The five deciding colours, wherever they are met.
      {"B", 1, "blue decides"},
      {"WWSSSSB", 1, "blue after white and silver"},
      {"..g", 2, "green"},
      {"SSSSN", 4, "navy"},
      {"M", 5, "maroon"},
      {"GSSSSSSSSSSSSSSST", 6, "teal on the 17th sample"},
      {"WWSSSSSSSSSSSSSSg", 2, "a deciding colour on the 17th sample beats a complete closed signature"},
      {"BKKKKKKKKKKKK", 1, "the first deciding colour ends the sampling before a mine signature"},
      {"TB", 6, "the first deciding colour wins"},
      // The seven signatures.
      {"WWSSSSSSSSSS", 9, "closed"},
      {"SRRSSRRSSRRS", 3, "three"},
      {"SKKSSSSKKKKS", 7, "seven"},
      {"SGGSSGGSSGGS", 8, "eight"},
      {"KKKKKKKKKKKK", 10, "mine"},
      {"SRRRRRKKKKKS", 11, "flag"},
      {"SKSSSKKKSKKS", 12, "question mark"},
      {"GSKKKKKKRRKKKKKS", 10, "wrong flag: the mine crossed out in red, as the real game draws it"},
      {"GRKKKKKKKKKKKKKRR", 10, "a hit mine on red stays a mine, not a wrong flag"},
      {"KWWSSSSSSSSSSRR", 9, "closed signature with other digits around it"},
      {"GGGGGSRRSSRRSSRRS", 3, "signature ending on the 17th sample"},
      // Nothing found.
      {"", 0, "only unlisted colours"},
      {"SSSSSSSSSSSSSSSSS", 0, "plain silver: open and empty"},
      {"WWSSSSSSSSS", 0, "closed signature one silver short"},
      {"KKKKKKKKKKK", 0, "eleven black"},
      {"b", 0, "blue off by one is no deciding colour"},
      // Unlisted colours add nothing: the digits around them join up.
      {"WW.SSSSSSSSSS", 9, "an unlisted colour inside the closed signature"},
      {"WWxSSSSSSSSSS", 9, "silver off by one counts as unlisted"},
      {"WWSSSSSSSSSx", 0, "silver off by one does not count as silver"},
      {"KKKKKK.....KKKKKK", 10, "twelve black around a gap"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadOneCell(c.Letters), c.Code) << c.Why << ": \"" << c.Letters << "\"";
}

// A sample of a colour that is none of the game's makes its cell doubtful, whatever the cell
// reads; the samples after a deciding colour are not read.
TEST(CellRecognition, AColourNoneOfTheGamesMakesTheCellDoubtful) {
  const struct {
    const char* Letters;
    int Code;
    bool Doubtful;
  } cases[] = {
      {"WWSSSSSSSSSSSSSSS", 9, false}, {"GSSSSSSSSSSSSSSSS", 0, false}, {"GSKKKKKKRRKKKKKSS", 10, false},
      {"WW.SSSSSSSSSSSSSS", 9, true},  {"GSSSSSSSSSSSSSSS.", 0, true},  {"GSSSSSSSxSSSSSSSS", 0, true},
      {"GSSSBBBBBBBBSSSS.", 1, false}, {"GS.SBBBBBBBBSSSSS", 1, true},  {"", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Letters);
    THelper helper;
    TPicture& p = THelperProbe::Picture(helper);
    p.SetSize(16, 17, kOther);
    PaintColumn(p, 8, 0, c.Letters);
    THelperProbe::SetMapRect(helper, TRect{0, 0, 15, 15});
    THelperProbe::SetMapSize(helper, TPoint{1, 1});
    THelperProbe::ResetMap(helper);
    THelperProbe::ReadCells(helper);
    EXPECT_EQ(helper.BoardMap()[1][1], c.Code);
    EXPECT_EQ(helper.BoardDoubtful(), c.Doubtful);
    EXPECT_EQ(helper.DoubtfulCells(), (c.Doubtful ? std::vector<TPoint>{{1, 1}} : std::vector<TPoint>{}));
  }
}

TEST(CellRecognition, EveryBoardCellIsStoredOnceAndTheBorderStays) {
  // 3 columns x 2 rows with a different code in every cell; the cell geometry places each
  // sample column at Left + 16(c - 1) + 8 from Top + 16(r - 1).
  const std::vector<std::vector<int>> codes = {{1, 9, 3}, {11, 0, 10}};
  THelper helper;
  TPicture& p = THelperProbe::Picture(helper);
  p.SetSize(5 + 48 + 5, 7 + 32 + 5, kOther);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) PaintColumn(p, 5 + 16 * c + 8, 7 + 16 * r, CellColumn(codes[r][c]));
  THelperProbe::SetMapRect(helper, TRect{5, 7, 5 + 47, 7 + 31});
  THelperProbe::SetMapSize(helper, TPoint{3, 2});
  THelperProbe::ResetMap(helper);
  THelperProbe::ReadCells(helper);
  EXPECT_EQ(helper.BoardMap(),
            (TBoardMap{{99, 99, 99, 99, 99}, {99, 1, 9, 3, 99}, {99, 11, 0, 10, 99}, {99, 99, 99, 99, 99}}));

  // Nothing recognisable: no 9 of the reset survives.
  p.SetSize(p.Width(), p.Height(), kOther);
  THelperProbe::ResetMap(helper);
  THelperProbe::ReadCells(helper);
  EXPECT_EQ(helper.BoardMap(),
            (TBoardMap{{99, 99, 99, 99, 99}, {99, 0, 0, 0, 99}, {99, 0, 0, 0, 99}, {99, 99, 99, 99, 99}}));
}

TEST(CellRecognition, SeventeenthSampleComesFromTheCellBelow) {
  THelper helper;
  TPicture& p = THelperProbe::Picture(helper);
  p.SetSize(16, 32, kSilver);
  p.SetPixel(8, 16, 0x00FF0000u);  // first row of the lower cell: blue
  THelperProbe::SetMapRect(helper, TRect{0, 0, 15, 31});
  THelperProbe::SetMapSize(helper, TPoint{1, 2});
  THelperProbe::ResetMap(helper);
  THelperProbe::ReadCells(helper);
  EXPECT_EQ(helper.BoardMap()[1][1], 1) << "the upper cell's last sample is blue";
  EXPECT_EQ(helper.BoardMap()[2][1], 1);
}

TEST(CellRecognition, SamplesOutsideThePictureAreSkipped) {
  THelper helper;
  TPicture& p = THelperProbe::Picture(helper);
  // One cell's column fits; the picture ends after its 12th row, and the second column lies
  // beyond the right edge.
  p.SetSize(20, 12, kOther);
  PaintColumn(p, 8, 0, "WWSSSSSSSSSS");
  THelperProbe::SetMapRect(helper, TRect{0, 0, 31, 15});
  THelperProbe::SetMapSize(helper, TPoint{2, 1});
  THelperProbe::ResetMap(helper);
  THelperProbe::ReadCells(helper);
  EXPECT_EQ(helper.BoardMap(), (TBoardMap{{99, 99, 99, 99}, {99, 9, 0, 99}, {99, 99, 99, 99}}));

  // A rectangle far beyond the 32-bit coordinates reads as outside and does not overflow.
  THelperProbe::SetMapRect(helper, TRect{2147483600, 2147483600, 2147483647, 2147483647});
  THelperProbe::ResetMap(helper);
  THelperProbe::ReadCells(helper);
  EXPECT_EQ(helper.BoardMap(), (TBoardMap{{99, 99, 99, 99}, {99, 0, 0, 99}, {99, 99, 99, 99}}));
}

TEST(BoardRefresh, ReadsAPaintedBoardWithEveryKindOfCell) {
  const std::vector<std::vector<int>> codes = {
      {9, 1, 2, 3, 4, 5, 6},
      {7, 8, 9, 10, 11, 12, 0},
      {11, 0, 12, 9, 1, 10, 9},
  };
  TTestPlatform platform(PaintBoard(codes));
  THelper helper(platform);
  helper.ReadBoard();
  EXPECT_EQ(helper.GameHWND(), platform.Handle);
  EXPECT_EQ(helper.GameMapRect(), (TRect{12, 55, 12 + 7 * 16 - 1, 55 + 3 * 16 - 1}));
  EXPECT_EQ(helper.GameMapSize(), (TPoint{7, 3}));
  TBoardMap expected(5, std::vector<std::uint8_t>(9, 99));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 7; ++c) expected[r + 1][c + 1] = static_cast<std::uint8_t>(codes[r][c]);
  EXPECT_EQ(helper.BoardMap(), expected);
  EXPECT_EQ(helper.Mode(), hmGameOver);
  EXPECT_EQ(platform.Finds, 1);
  EXPECT_EQ(platform.Captures, 1);
}

TEST(BoardRefresh, WithoutWindowOrBoardTheMapIsLeftAsItWas) {
  const std::vector<std::vector<int>> codes = {{9, 1, 0}, {9, 9, 9}};
  const struct {
    const char* Name;
    bool Window;
    TPicture Client;
  } cases[] = {
      {"no window", false, PaintBoard(codes)},
      {"a window without a board", true, TPicture(200, 150, kSilver)},
      {"a board less than one cell wide", true,
       [] {
         TPicture p = PaintBoard({{9}, {9}});
         p.FillRect(12 + 15, 52, 12 + 15, 54, kWhite);  // the top side now ends short of one cell
         return p;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestPlatform platform(PaintBoard(codes));
    THelper helper(platform);
    helper.ReadBoard();
    ASSERT_EQ(helper.Mode(), hmRun);
    const TBoardMap before = helper.BoardMap();
    const std::string text = helper.Map();

    platform.SetPicture(c.Client);
    if (!c.Window) platform.Open = false;
    helper.ReadBoard();
    EXPECT_EQ(helper.GameHWND(), c.Window ? platform.Handle : 0u);
    EXPECT_EQ(helper.BMP(), c.Window ? c.Client : TPicture());
    EXPECT_TRUE(helper.GameMapSize().X == 0 || helper.GameMapSize().Y == 0);
    EXPECT_EQ(helper.BoardMap(), before);
    EXPECT_EQ(helper.Map(), text);
    EXPECT_EQ(helper.Mode(), hmWinner);
  }
}

TEST(BoardRefresh, NewHelperWithoutWindowKeepsAnEmptyMap) {
  TTestPlatform platform;
  platform.Open = false;
  THelper helper(platform);
  helper.ReadBoard();
  EXPECT_EQ(helper.GameMapRect(), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(helper.GameMapSize(), (TPoint{0, 0}));
  EXPECT_TRUE(helper.BoardMap().empty());
  EXPECT_EQ(helper.Map(), "");
  EXPECT_EQ(helper.Mode(), hmWinner);
}

TEST(StillPlatform, ShowsItsPictureInTheGameWindowOnly) {
  const TPicture board = PaintBoard({{9, 1}, {0, 11}});
  TStillPlatform platform(board);
  EXPECT_EQ(platform.FindGameWindow(L"Minesweeper"), 0u);
  const TWindowHandle window = platform.FindGameWindow(cGAME_TITLE);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(platform.GetGameClientRect(window), (TRect{0, 0, board.Width(), board.Height()}));
  EXPECT_EQ(platform.GetGameClientRect(window + 1), (TRect{0, 0, 0, 0}));
  THelper helper(platform);
  helper.ReadBoard();
  EXPECT_EQ(helper.BMP(), board);
  EXPECT_EQ(helper.Map(), "99|99|99|99|\r\n99|9|1|99|\r\n99|0|11|99|\r\n99|99|99|99|\r\n");
  platform.SendGameMessage(window, cWM_LBUTTONDOWN, 1, 0);
  EXPECT_EQ(platform.MessagesSent(), 1);
  EXPECT_EQ(platform.Picture(), board) << "a still picture does not react to clicks";
}

// The still picture is held once: the helper reads it where the platform holds it, and a new
// picture is what the next read sees.
TEST(StillPlatform, TheHelperReadsThePictureInPlace) {
  TStillPlatform platform(PaintBoard({{9, 1}, {0, 11}}));
  THelper helper(platform);
  helper.ReadBoard();
  EXPECT_EQ(&helper.BMP(), &platform.Picture());
  EXPECT_EQ(helper.Map(), "99|99|99|99|\r\n99|9|1|99|\r\n99|0|11|99|\r\n99|99|99|99|\r\n");

  platform.SetPicture(PaintBoard({{12, 9, 2}}));
  helper.ReadBoard();
  EXPECT_EQ(&helper.BMP(), &platform.Picture());
  EXPECT_EQ(helper.GameMapSize(), (TPoint{3, 1}));
  EXPECT_EQ(helper.Map(), "99|99|99|99|99|\r\n99|12|9|2|99|\r\n99|99|99|99|99|\r\n");
}
