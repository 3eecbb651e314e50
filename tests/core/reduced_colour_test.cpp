// Pictures of a 16- or 15-bit screen: every reduced form of a game colour reads as that colour,
// and nothing else does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cells_fixture.h"
#include "core/board_reader.h"
#include "core/prj_class.h"
#include "core/still_platform.h"

using namespace fixture;

namespace {

// Every colour that the reader looks for: the cells' ten and the frame's yellow.
const TColor kGameColours[] = {0x00FF0000u, 0x00008000u, 0x00800000u, 0x00000080u, 0x00808000u, 0x00FFFFFFu,
                               0x00C0C0C0u, 0x00808080u, 0x00000000u, 0x000000FFu, 0x0000FFFFu};

TColor Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

}  // namespace

TEST(ReducedColours, EveryFormOfEveryGameColourIsThatColour) {
  for (const TScreenForm& form : kScreenForms) {
    for (const TColor colour : kGameColours) {
      const TColor reduced = ReducedForm(colour, form.Green6, form.Repeat);
      EXPECT_EQ(board_reader::ReducedToGameColor(reduced), colour) << form.Name << ": " << std::hex << reduced;
    }
  }
  // The figures as such screens give them back.
  const struct {
    TColor Seen;
    TColor Game;
  } figures[] = {
      {Rgb(198, 195, 198), 0x00C0C0C0u}, {Rgb(192, 192, 192), 0x00C0C0C0u}, {Rgb(198, 198, 198), 0x00C0C0C0u},
      {Rgb(255, 255, 255), 0x00FFFFFFu}, {Rgb(248, 252, 248), 0x00FFFFFFu}, {Rgb(248, 248, 248), 0x00FFFFFFu},
      {Rgb(132, 130, 132), 0x00808080u}, {Rgb(0, 130, 0), 0x00008000u},     {Rgb(248, 252, 0), 0x0000FFFFu},
  };
  for (const auto& f : figures) EXPECT_EQ(board_reader::ReducedToGameColor(f.Seen), f.Game) << std::hex << f.Seen;
}

TEST(ReducedColours, AColourOfNoFormStaysAsItIs) {
  const TColor others[] = {
      Rgb(199, 195, 198),  // silver one off
      Rgb(248, 255, 248),  // red and blue widened with zero bits, green by repeating: no one screen's
      Rgb(132, 128, 128),  // the same mix on grey
      Rgb(252, 252, 252),  // six bits in red and blue
      Rgb(198, 195, 195),  // five bits in blue widened as six
      Rgb(160, 160, 160),  // a grey of no game colour
      0x00123456u,
      0xFFFFFFFFu,  // outside the picture
      0x01C0C0C0u,  // silver with a high byte
  };
  for (const TColor c : others) {
    EXPECT_EQ(board_reader::ReducedToGameColor(c), c) << std::hex << c;
    EXPECT_EQ(board_reader::ReducedMeaningOf(c).Code, 0) << std::hex << c;
    EXPECT_EQ(board_reader::ReducedMeaningOf(c).Digit, 0) << std::hex << c;
  }
}

// A board with every cell kind, read from its reduced pictures, gives what the true-colour
// picture gives; a pixel that is one off from a reduced form makes its cell doubtful.
TEST(ReducedColours, EveryCellKindReadsAsInTrueColour) {
  const std::vector<std::vector<int>> codes = {
      {9, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12, 0}, {11, 0, 12, 9, 1, 9, 9}};
  const TPicture board = PaintBoard(codes);
  TStillPlatform exactPlatform(board);
  THelper exact(exactPlatform);
  exact.ReadBoard();
  ASSERT_EQ(exact.GameMapSize(), (TPoint{7, 3}));
  ASSERT_FALSE(exact.BoardDoubtful());
  for (const TScreenForm& form : kScreenForms) {
    SCOPED_TRACE(form.Name);
    TPicture reduced = Reduced(board, form);
    ASSERT_NE(reduced, board) << "the form changes the picture";
    TStillPlatform platform(reduced);
    THelper helper(platform);
    helper.ReadBoard();
    EXPECT_EQ(helper.GameMapRect(), exact.GameMapRect());
    EXPECT_EQ(helper.BoardMap(), exact.BoardMap());
    EXPECT_EQ(helper.Mode(), exact.Mode());
    EXPECT_FALSE(helper.BoardDoubtful());

    // Column 6, row 2 (the empty cell): one sample one off in red.
    const TColor silver = reduced.Pixel(12 + 16 * 6 + 8, 55 + 16 + 5);
    reduced.SetPixel(12 + 16 * 6 + 8, 55 + 16 + 5, silver ^ 1u);
    platform.SetPicture(reduced);
    helper.ReadBoard();
    EXPECT_EQ(helper.BoardMap(), exact.BoardMap()) << "the codes stay as they are";
    EXPECT_EQ(helper.DoubtfulCells(), (std::vector<TPoint>{{7, 2}}));
  }
}

// Exact colours are still taken first: a true-colour picture is read with no reduced colour
// taken for another, and a board the exact scans find is not looked for again.
TEST(ReducedColours, ATrueColourBoardIsFoundByTheExactScans) {
  const TPicture board = PaintBoard({{9, 1, 0}, {9, 9, 9}});
  const TRect exact = board_reader::LocateExactMapRectOn(board);
  EXPECT_EQ(exact, (TRect{12, 55, 12 + 47, 55 + 31}));
  EXPECT_EQ(board_reader::LocateMapRectOn(board), exact);
  const TPicture reduced = Reduced(board, kScreenForms[0]);
  EXPECT_EQ(board_reader::LocateExactMapRectOn(reduced), TRect{}) << "white and yellow are not exact here";
  EXPECT_EQ(board_reader::LocateMapRectOn(reduced), exact);
}
