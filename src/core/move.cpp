#include "move.h"

void SendCellMove(IGamePlatform& platform, TWindowHandle window, const TRect& mapRect, const TCellMove& move) {
  const TPoint at = CellCentre(mapRect, move.Cell);
  const std::uintptr_t lParam = MakePointParam(at.X, at.Y);
  const std::uintptr_t button = move.Open ? cMK_LBUTTON : cMK_RBUTTON;
  platform.SendGameMessage(window, move.Open ? cWM_LBUTTONDOWN : cWM_RBUTTONDOWN, button, lParam);
  platform.SendGameMessage(window, move.Open ? cWM_LBUTTONUP : cWM_RBUTTONUP, button, lParam);
}
