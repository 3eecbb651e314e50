// The board: the codes of the board map, the cell and bevel geometry, the frame colours that
// locate it, the order in which a cell's eight neighbours are walked, and the standard levels. The reader, the counting
// move, the solvers, the stand-in game, the tools and the benchmarks all take them from here.
#pragma once

#include <cstdint>
#include <vector>

#include "types.h"

// Cell codes of the board map: 0-8 an open cell showing that many mines around it.
constexpr std::uint8_t cCELL_EMPTY = 0;  // open, nothing drawn
constexpr std::uint8_t cCELL_CLOSED = 9;
constexpr std::uint8_t cCELL_MINE = 10;
constexpr std::uint8_t cCELL_FLAG = 11;
constexpr std::uint8_t cCELL_QUESTION = 12;
constexpr std::uint8_t cCELL_BORDER = 99;

// The board map, [row][column], with a ring of cCELL_BORDER around the board: the board's cells
// are rows 1..H and columns 1..W.
using TBoardMap = std::vector<std::vector<std::uint8_t>>;

// A board cell by its place in the board map: column X and row Y counted from 1, so that its code
// is map[Y][X]. Every move, the counting search, the solvers' answers and the command lines name
// cells so; only the stand-in game counts from 0 (sapper::MapCellOf converts), and the solvers'
// stages inside use map indexes Y * (W + 2) + X.
using TMapCell = TPoint;

// A cell is 16 by 16 pixels; the board's sunken frame is 3 pixels wide inside the grey line that
// the scans find.
constexpr std::int32_t cCELL_SIZE = 16;
constexpr std::int32_t cBEVEL_WIDTH = 3;

// A cell's centre lies this far right of and below its top-left pixel: the reader samples the
// column through it, and a click goes to it.
constexpr std::int32_t cCELL_CENTRE = cCELL_SIZE / 2;

// The distance from the board's first pixel to the centre of its n-th cell (column or row counted
// from 1), in 64 bits so that no board position overflows.
constexpr std::int64_t CellCentreOffset(std::int64_t n) { return cCELL_SIZE * (n - 1) + cCELL_CENTRE; }

// The client pixel at the centre of the cell (column X, row Y, counted from 1) of a board whose
// first cell begins at (mapRect.Left, mapRect.Top).
inline TPoint CellCentre(const TRect& mapRect, TPoint cell) {
  return TPoint{static_cast<std::int32_t>(mapRect.Left + CellCentreOffset(cell.X)),
                static_cast<std::int32_t>(mapRect.Top + CellCentreOffset(cell.Y))};
}

// The inverse: the cell (counted from 1) whose pixels hold the client pixel; a pixel left of or
// above the board gives 0 or less.
inline TPoint CellAtPixel(const TRect& mapRect, TPoint pixel) {
  auto cell = [](std::int64_t offset) {
    const std::int64_t below = offset >= 0 ? offset / cCELL_SIZE : -((-offset + cCELL_SIZE - 1) / cCELL_SIZE);
    return static_cast<std::int32_t>(below + 1);
  };
  return TPoint{cell(static_cast<std::int64_t>(pixel.X) - mapRect.Left),
                cell(static_cast<std::int64_t>(pixel.Y) - mapRect.Top)};
}

// The colours that locate the board (0x00BBGGRR): silver, white, yellow, then dark grey for the
// left, right and bottom scans.
inline constexpr TColor cFRAME_COLORS[6] = {0x00C0C0C0u, 0x00FFFFFFu, 0x0000FFFFu,
                                            0x00808080u, 0x00808080u, 0x00808080u};

// The eight neighbour offsets (column step, row step), clockwise on screen from the upper left.
// Every walk around a cell goes in this order.
inline constexpr TPoint cNEIGHBOUR_OFFSETS[8] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

// The game's three standard levels: columns, rows and mines, named as the command lines spell
// them. The stand-in game and its menu, the simulator's --level and the solvers' mine count of a
// standard board all take them from here.
struct TStandardLevel {
  const char* Name;
  std::int32_t Columns;
  std::int32_t Rows;
  std::int32_t Mines;
};
inline constexpr TStandardLevel cSTANDARD_LEVELS[3] = {
    {"beginner", 9, 9, 10}, {"intermediate", 16, 16, 40}, {"expert", 30, 16, 99}};

// What a code says of its cell: a question mark is a closed cell, a flag counts as a mine.
inline bool IsNumberCode(std::uint8_t code) { return code <= 8; }
inline bool IsClosedCode(std::uint8_t code) { return code == cCELL_CLOSED || code == cCELL_QUESTION; }
inline bool IsMineCode(std::uint8_t code) { return code == cCELL_FLAG || code == cCELL_MINE; }

// The open numbers on a board map (0 counted too; the border ring holds none).
inline int ShownNumbers(const TBoardMap& map) {
  int shown = 0;
  for (const std::vector<std::uint8_t>& row : map)
    for (std::uint8_t code : row) shown += IsNumberCode(code);
  return shown;
}
