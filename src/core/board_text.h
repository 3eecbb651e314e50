// The board's text form: one character per cell, the stand-in game's state-file characters.
//   '#' closed, '0'..'8' open with that number, 'F' flag, '?' question mark, '*' a mine shown.
// Read back, '.' is also an open 0 (the tests' small boards), and a mine hit 'X' and a wrong flag
// 'W' read as a mine shown, as they look on the screen. The simulator's view of the game, the
// command-line tool's boards and the tests' boards all go through here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board.h"
#include "types.h"

// The character of a cell code; '~' for a code that is no cell's (the border among them).
char CellChar(std::uint8_t code);

// The code of a character; false, code unchanged, for a character that is none of the above.
bool CellCodeOf(char ch, std::uint8_t& code);

// The board map of the rows (all as long as the first) with its border ring; a character that
// is no cell's reads as closed.
TBoardMap BoardFromText(const std::vector<std::string>& rows);

// The rows of the board's cells, columns 1..size.X of rows 1..size.Y, as far as the map holds them.
std::vector<std::string> BoardText(const TBoardMap& map, TPoint size);
