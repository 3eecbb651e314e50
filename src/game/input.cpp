#include "game/input.h"

#include "core/board.h"
#include "core/types.h"
#include "game/draw.h"

namespace sapper {

bool CellAtPoint(const TGame& game, int x, int y, int& col, int& row) {
  const TPoint cell = CellAtPixel(TRect{cBOARD_LEFT, cBOARD_TOP, 0, 0}, TPoint{x, y});  // counted from 1
  if (cell.X < 1 || cell.Y < 1 || cell.X > game.Width() || cell.Y > game.Height()) return false;
  col = cell.X - 1;
  row = cell.Y - 1;
  return true;
}

bool FaceAtPoint(const TGame& game, int x, int y) {
  const TRect face = FaceButtonRect(game.Width());
  return x >= face.Left && x <= face.Right && y >= face.Top && y <= face.Bottom;
}

TGameInput::TGameInput(TGame& game) : FGame(game) {}

const TPressState& TGameInput::Press() const { return FPress; }
TGame& TGameInput::Game() { return FGame; }

void TGameInput::PressAt(int x, int y) {
  int col = -1, row = -1;
  if (!CellAtPoint(FGame, x, y, col, row)) col = row = -1;
  FPress.Col = col;
  FPress.Row = row;
}

// Both buttons or the middle one went down over the board: the cell and its neighbours look
// pressed until the chord ends.
void TGameInput::StartChord(int x, int y) {
  FChordDone = false;
  FPress.BoardHeld = true;
  FPress.Chording = true;
  PressAt(x, y);
}

// The first release of a chord's buttons plays it; the other button's release does nothing more.
void TGameInput::FinishChord(bool onCell, int col, int row) {
  if (!FPress.Chording || FChordDone) return;
  if (onCell) FGame.Chord(col, row);
  FChordDone = true;
  FPress = TPressState{};
}

void TGameInput::ReleaseAll() {
  FPress = TPressState{};
  FFaceHeld = false;
  FChordDone = false;
}

bool TGameInput::HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam) {
  const std::uint32_t point = static_cast<std::uint32_t>(lParam);
  const int x = PointParamX(point), y = PointParamY(point);
  const bool playing = FGame.Status() == TGameStatus::Playing;
  int col = -1, row = -1;
  const bool onCell = CellAtPoint(FGame, x, y, col, row);

  switch (message) {
    case cWM_LBUTTONDOWN:
      FLeft = true;
      FChordDone = false;
      if (!FRight && !FMiddle && FaceAtPoint(FGame, x, y)) {
        FFaceHeld = true;
        FPress.FacePressed = true;
        return true;
      }
      if (!playing) return false;
      FPress.BoardHeld = true;
      FPress.Chording = FRight || (wParam & cMK_RBUTTON) != 0;
      PressAt(x, y);
      return true;

    case cWM_MOUSEMOVE: {
      const TPressState before = FPress;
      if (FFaceHeld) FPress.FacePressed = FaceAtPoint(FGame, x, y);
      if (FPress.BoardHeld) PressAt(x, y);
      return before.FacePressed != FPress.FacePressed || before.Col != FPress.Col || before.Row != FPress.Row;
    }

    case cWM_LBUTTONUP:
      if (!FLeft) return false;  // a release whose press this window never saw
      FLeft = false;
      if (FFaceHeld) {
        const bool onFace = FaceAtPoint(FGame, x, y);
        ReleaseAll();
        if (onFace) FGame.NewGame();
        return true;
      }
      if (FPress.BoardHeld) {
        if (FPress.Chording) {
          if (!FChordDone && onCell) FGame.Chord(col, row);
          FChordDone = true;
        } else if (onCell) {
          FGame.Open(col, row);
        }
      }
      if (FRight || FMiddle) {
        FPress = TPressState{};
      } else {
        ReleaseAll();
      }
      return true;

    case cWM_RBUTTONDOWN:
      FRight = true;
      if (FLeft || (wParam & cMK_LBUTTON) != 0) {
        if (FFaceHeld || !playing) return false;
        StartChord(x, y);
        return true;
      }
      if (playing && onCell) FGame.CycleMark(col, row);
      return true;

    case cWM_RBUTTONUP:
      if (!FRight) return false;
      FRight = false;
      FinishChord(onCell, col, row);
      if (!FLeft && !FMiddle) ReleaseAll();
      return true;

    case cWM_MBUTTONDOWN:
      FMiddle = true;
      if (FFaceHeld || !playing) return false;
      StartChord(x, y);
      return true;

    case cWM_MBUTTONUP:
      if (!FMiddle) return false;
      FMiddle = false;
      FinishChord(onCell, col, row);
      if (!FLeft && !FRight) ReleaseAll();
      return true;

    default: return false;
  }
}

}  // namespace sapper
