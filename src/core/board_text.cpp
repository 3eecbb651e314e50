#include "board_text.h"

char CellChar(std::uint8_t code) {
  if (IsNumberCode(code)) return static_cast<char>('0' + code);
  switch (code) {
    case cCELL_CLOSED: return '#';
    case cCELL_MINE: return '*';
    case cCELL_FLAG: return 'F';
    case cCELL_QUESTION: return '?';
    default: return '~';
  }
}

bool CellCodeOf(char ch, std::uint8_t& code) {
  if (ch >= '0' && ch <= '8') {
    code = static_cast<std::uint8_t>(ch - '0');
    return true;
  }
  switch (ch) {
    case '.': code = cCELL_EMPTY; return true;
    case '#': code = cCELL_CLOSED; return true;
    case 'F': code = cCELL_FLAG; return true;
    case '?': code = cCELL_QUESTION; return true;
    case '*':
    case 'X':
    case 'W': code = cCELL_MINE; return true;
    default: return false;
  }
}

TBoardMap BoardFromText(const std::vector<std::string>& rows) {
  const std::size_t columns = rows.empty() ? 0 : rows[0].size();
  TBoardMap map(rows.size() + 2, std::vector<std::uint8_t>(columns + 2, cCELL_BORDER));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      std::uint8_t code = cCELL_CLOSED;
      CellCodeOf(rows[r][c], code);
      map[r + 1][c + 1] = code;
    }
  }
  return map;
}

std::vector<std::string> BoardText(const TBoardMap& map, TPoint size) {
  std::vector<std::string> rows;
  for (std::int32_t r = 1; r <= size.Y && static_cast<std::size_t>(r) < map.size(); ++r) {
    std::string line;
    for (std::int32_t c = 1; c <= size.X && static_cast<std::size_t>(c) < map[r].size(); ++c)
      line += CellChar(map[r][c]);
    rows.push_back(line);
  }
  return rows;
}
