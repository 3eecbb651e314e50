// Small boards drawn as text for the solver tests, one string per row, in the board's text form
// (core/board_text.h): '#' closed, '0'..'8' open number ('.' is also an open 0), 'F' flag,
// '?' question mark, '*' a mine shown.
#pragma once

#include <string>
#include <vector>

#include "core/board_text.h"

inline TBoardMap AsciiBoard(const std::vector<std::string>& rows) { return BoardFromText(rows); }
