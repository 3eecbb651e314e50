// THelper: recognising every cell of the board from its middle pixel column, and the refresh
// that binds, captures, asks whether the window was in full view, locates and reads in one pass.
#include "board_reader.h"
#include "prj_class.h"

void THelper::ReadCells() { board_reader::ReadCellsOn(Captured(), FGameMapRect, FGameMapSize, FMap, &FDoubtful); }

void THelper::Refresh() {
  SetGameHWND(0);  // looked up afresh; the value written is not used
  FDoubtful.clear();
  CaptureClientArea();
  // Asked after the copy, of the copy: a window that covers the game or a game moved beyond the
  // screen edge at this moment makes the read untrusted.
  FVisibility = FGameHWND != 0 ? FPlatform.GetClientVisibility(FGameHWND) : TClientVisibility{};
  FGameMapRect = LocateMapRect();
  FGameMapSize = CalcMapSize();
  if (FGameMapSize.X != 0 && FGameMapSize.Y != 0) {
    ResetMap();
    ReadCells();
  }
}
