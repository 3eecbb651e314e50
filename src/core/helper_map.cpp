// THelper: the board map (cell codes framed by a border ring), its text form, and the game state
// derived from it.
#include <string>

#include "prj_class.h"

void THelper::ResetMap() {
  // A count below 0 never comes from the frame scans; it is treated as 0 so the map stays sane.
  const std::int32_t columns = FGameMapSize.X > 0 ? FGameMapSize.X : 0;
  const std::int32_t rows = FGameMapSize.Y > 0 ? FGameMapSize.Y : 0;
  FMap.resize(static_cast<std::size_t>(rows) + 2);
  for (auto& row : FMap) row.resize(static_cast<std::size_t>(columns) + 2);
  const std::int32_t lastRow = static_cast<std::int32_t>(FMap.size()) - 1;
  const std::int32_t lastColumn = static_cast<std::int32_t>(FMap[0].size()) - 1;
  for (std::int32_t r = 0; r <= lastRow; ++r) {
    for (std::int32_t c = 0; c <= lastColumn; ++c) {
      const bool inside = c > 0 && c < lastColumn && r > 0 && r < lastRow;
      FMap[r][c] = inside ? cCELL_CLOSED : cCELL_BORDER;
    }
  }
}

std::string THelper::MapToString() const {
  std::string text;
  for (const auto& row : FMap) {
    for (const std::uint8_t code : row) {
      text += std::to_string(static_cast<unsigned>(code));
      text += '|';
    }
    text += "\r\n";
  }
  return text;
}

THelperMode THelper::DetectMode() const {
  bool openSeen = false;
  bool closedSeen = false;
  for (std::int32_t c = 1; c <= FGameMapSize.X; ++c) {
    for (std::int32_t r = 1; r <= FGameMapSize.Y; ++r) {
      // The map always holds the stored size after a refresh; a cell it does not hold is skipped.
      if (static_cast<std::size_t>(r) >= FMap.size() || static_cast<std::size_t>(c) >= FMap[r].size()) continue;
      const std::uint8_t code = FMap[r][c];
      if (code < cCELL_CLOSED) {
        openSeen = true;
      } else if (code == cCELL_CLOSED) {
        closedSeen = true;
      } else if (code == cCELL_MINE) {
        return hmGameOver;
      }
    }
  }
  if (!closedSeen) return hmWinner;
  return openSeen ? hmRun : hmStart;
}

void THelper::StoreMode(THelperMode value) { FMode = value; }

std::string THelper::ModeToString() const {
  switch (DetectMode()) {
    case hmStart: return "hmStart";
    case hmRun: return "hmRun";
    case hmWinner: return "hmWinner";
    case hmGameOver: return "hmGameOver";
  }
  return "hmWinner";
}
