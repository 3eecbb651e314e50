// The board's text form: every cell code to its character and back, the characters that only
// read, and whole boards with their border ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_text.h"
#include "game/game.h"

namespace {

TEST(BoardText, EveryCellCodeHasOneCharacterThatReadsBack) {
  const struct {
    std::uint8_t Code;
    char Char;
  } cases[] = {{0, '0'},
               {1, '1'},
               {5, '5'},
               {8, '8'},
               {cCELL_CLOSED, '#'},
               {cCELL_MINE, '*'},
               {cCELL_FLAG, 'F'},
               {cCELL_QUESTION, '?'}};
  for (const auto& c : cases) {
    // The code is widened to int for the message, since a std::uint8_t would print as a character.
    EXPECT_EQ(CellChar(c.Code), c.Char) << int{c.Code};
    // 200 is no code in the table, so a call that returns true without writing the code is
    // noticed.
    std::uint8_t code = 200;
    EXPECT_TRUE(CellCodeOf(c.Char, code)) << c.Char;
    EXPECT_EQ(code, c.Code) << c.Char;
  }
  // Checked in this direction only: the next test expects the tilde to be refused when read.
  EXPECT_EQ(CellChar(cCELL_BORDER), '~');
  EXPECT_EQ(CellChar(13), '~');
}

TEST(BoardText, TheGameViewsEveryCharacterReadsAsOnTheScreen) {
  // Every character the stand-in game's view holds reads; the end-of-game kinds read as a mine.
  const struct {
    char View;
    std::uint8_t Code;
  } cases[] = {{sapper::cvClosed, cCELL_CLOSED},
               {sapper::cvFlag, cCELL_FLAG},
               {sapper::cvQuestion, cCELL_QUESTION},
               {sapper::cvOpen0, 0},
               {'7', 7},
               {sapper::cvHitMine, cCELL_MINE},
               {sapper::cvMine, cCELL_MINE},
               {sapper::cvWrongFlag, cCELL_MINE},
               {'.', 0}};
  for (const auto& c : cases) {
    std::uint8_t code = 200;
    EXPECT_TRUE(CellCodeOf(c.View, code)) << c.View;
    EXPECT_EQ(code, c.Code) << c.View;
  }
  // The near misses matter here: 9 lies just past the highest digit, and a small f is not the
  // flag's F.
  for (char other : {'9', '~', ' ', 'f', '\0'}) {
    std::uint8_t code = 200;
    EXPECT_FALSE(CellCodeOf(other, code)) << other;
    EXPECT_EQ(code, 200) << "left as it was: " << other;
  }
}

TEST(BoardText, BoardsReadWithTheirRingAndWriteBackWithinTheirSize) {
  // Three rows of three characters become a 5 by 5 map, so the text's first character lands at
  // [1][1] and [1][2] is the F.
  const TBoardMap map = BoardFromText({"1F#", ".?*", "x28"});
  ASSERT_EQ(map.size(), 5u);
  ASSERT_EQ(map[0].size(), 5u);
  // One index walks all four sides of the ring, corners included.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(map[0][i], cCELL_BORDER);
    EXPECT_EQ(map[4][i], cCELL_BORDER);
    EXPECT_EQ(map[i][0], cCELL_BORDER);
    EXPECT_EQ(map[i][4], cCELL_BORDER);
  }
  EXPECT_EQ(map[1][2], cCELL_FLAG);
  EXPECT_EQ(map[2][1], 0);
  EXPECT_EQ(map[3][1], cCELL_CLOSED) << "a character that is no cell's reads as closed";
  // Not the input again: the dot comes back as 0 and the x as #.
  EXPECT_EQ(BoardText(map, TPoint{3, 3}), (std::vector<std::string>{"1F#", "0?*", "#28"}));
  // The point gives columns first and rows second, so {2, 1} is one row of two characters.
  EXPECT_EQ(BoardText(map, TPoint{2, 1}), (std::vector<std::string>{"1F"}));
  // Rows start at 1, inside the ring, so a map of 5 rows has 4 left to give, the bottom ring row
  // among them.
  EXPECT_EQ(BoardText(map, TPoint{9, 9}).size(), 4u) << "no further than the map holds";
  EXPECT_TRUE(BoardText(TBoardMap{}, TPoint{3, 3}).empty());
}

}  // namespace
