// Pictures of boards for the search's tests, painted from rows of characters, and a window of the
// tests' platform that shows a script of such boards, going on to the next one when a move arrives.
//
// Cell characters: '#' closed, '0'..'8' open (empty or a number), 'F' flag, '?' question mark,
// '*' mine. The board sits where the game draws it: cells from (12, 55), the bevel 3 pixels
// outside them, the client area 16X + 26 by 16Y + 68 pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/picture.h"
#include "test_platform.h"

namespace search_fixture {

constexpr TColor kSilver = 0x00C0C0C0, kWhite = 0x00FFFFFF, kYellow = 0x0000FFFF, kGrey = 0x00808080,
                 kBlack = 0x00000000, kRed = 0x000000FF;
constexpr std::int32_t kLeft = 12, kTop = 55;

// The colours down a cell's middle column, from its top pixel row, for the characters that are
// recognised from a run of samples. The rest of the column stays silver.
inline void PaintRun(TPicture& p, std::int32_t x, std::int32_t y, const char* run) {
  for (std::int32_t k = 0; run[k] != 0; ++k) {
    TColor color = kSilver;
    switch (run[k]) {
      case '9': color = kWhite; break;
      case '8': color = kGrey; break;
      case '7': color = kBlack; break;
      case '3': color = kRed; break;
      default: break;
    }
    p.SetPixel(x, y + k, color);
  }
}

inline void PaintCell(TPicture& p, std::int32_t col, std::int32_t row, char cell) {
  const std::int32_t x = kLeft + 16 * (col - 1) + 8;
  const std::int32_t y = kTop + 16 * (row - 1);
  switch (cell) {
    case '#': PaintRun(p, x, y, "99"); break;
    case '1': p.SetPixel(x, y + 8, 0x00FF0000); break;
    case '2': p.SetPixel(x, y + 8, 0x00008000); break;
    case '4': p.SetPixel(x, y + 8, 0x00800000); break;
    case '5': p.SetPixel(x, y + 8, 0x00000080); break;
    case '6': p.SetPixel(x, y + 8, 0x00808000); break;
    case '3': PaintRun(p, x, y + 2, "033003300330"); break;
    case '7': PaintRun(p, x, y + 2, "077000077770"); break;
    case '8': PaintRun(p, x, y + 2, "088008800880"); break;
    case '*': PaintRun(p, x, y + 2, "777777777777"); break;
    case 'F': PaintRun(p, x, y + 2, "033333777770"); break;
    case '?': PaintRun(p, x, y + 2, "070007770770"); break;
    default: break;  // '0': silver all the way down
  }
}

// The client area of a game window showing these rows (all of one length).
inline TPicture Paint(const std::vector<std::string>& rows) {
  const std::int32_t columns = rows.empty() ? 0 : static_cast<std::int32_t>(rows[0].size());
  const std::int32_t height = static_cast<std::int32_t>(rows.size());
  TPicture p(16 * columns + 26, 16 * height + 68, kSilver);
  // The face and the panel above the board, down the middle column.
  const std::int32_t middle = p.Width() / 2;
  p.SetPixel(middle, 20, kYellow);
  p.SetPixel(middle, 30, kWhite);
  // The bevel's dark top and left sides; its light right and bottom sides are left silver.
  p.FillRect(kLeft - 3, kTop - 3, kLeft + 16 * columns + 1, kTop - 1, kGrey);
  p.FillRect(kLeft - 3, kTop - 3, kLeft - 1, kTop + 16 * height + 1, kGrey);
  for (std::int32_t r = 1; r <= height; ++r)
    for (std::int32_t c = 1; c <= columns; ++c) PaintCell(p, c, r, rows[r - 1][c - 1]);
  return p;
}

// The client pixel of a click on the cell (column, row from 1).
inline std::uintptr_t ClickAt(std::int32_t col, std::int32_t row) {
  return static_cast<std::uintptr_t>(kTop + 16 * row - 8) << 16 | static_cast<std::uintptr_t>(kLeft + 16 * col - 8);
}

// A window that shows the boards of a script one after the other: a move (its button-up
// message) makes it show the next board, RedrawDelay captures later. Moves that arrive while
// a redraw is pending, or after the last board, change nothing, as clicks on cells that the
// game has already handled. The first board shows from the start: a test that changes it
// afterwards sets the picture again.
class TScriptedGame : public TTestPlatform {
 public:
  explicit TScriptedGame(const std::vector<std::vector<std::string>>& boards, int redrawDelay = 0)
      : RedrawDelay(redrawDelay) {
    for (const auto& rows : boards) Boards.push_back(Paint(rows));
    SetPicture(Boards.at(0));
  }

  std::vector<TPicture> Boards;
  std::size_t Shown = 0;
  int RedrawDelay;
  int Pending = -1;  // captures until the next board shows; -1: none pending

  void CaptureClientArea(TWindowHandle window, TPicture& picture) override {
    if (Pending == 0) {
      SetPicture(Boards[++Shown]);
      Pending = -1;
    } else if (Pending > 0) {
      --Pending;
    }
    TTestPlatform::CaptureClientArea(window, picture);
  }
  TSendResult SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::uintptr_t lParam) override {
    const TSendResult answer = TTestPlatform::SendGameMessage(window, message, wParam, lParam);
    const bool buttonUp = message == cWM_LBUTTONUP || message == cWM_RBUTTONUP;
    if (answer == TSendResult::Handled && buttonUp && Pending < 0 && Shown + 1 < Boards.size()) Pending = RedrawDelay;
    return answer;
  }

  // The moves sent, one per button-down message, as "open C R" or "flag C R".
  std::vector<std::string> Moves() const {
    std::vector<std::string> moves;
    for (const TSentMessage& m : Sent) {
      if (m.Message != cWM_LBUTTONDOWN && m.Message != cWM_RBUTTONDOWN) continue;
      const std::int32_t x = PointParamX(static_cast<std::uint32_t>(m.LParam));
      const std::int32_t y = PointParamY(static_cast<std::uint32_t>(m.LParam));
      moves.push_back(std::string(m.Message == cWM_LBUTTONDOWN ? "open " : "flag ") +
                      std::to_string((x - kLeft) / 16 + 1) + " " + std::to_string((y - kTop) / 16 + 1));
    }
    return moves;
  }
};

}  // namespace search_fixture
