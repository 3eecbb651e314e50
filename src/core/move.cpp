#include "move.h"

TSendResult SendCellMove(IGamePlatform& platform, TWindowHandle window, const TRect& mapRect, const TCellMove& move) {
  const TPoint at = CellCentre(mapRect, move.Cell);
  const std::uintptr_t lParam = MakePointParam(at.X, at.Y);
  const std::uintptr_t button = move.Open ? cMK_LBUTTON : cMK_RBUTTON;
  const std::uint32_t up = move.Open ? cWM_LBUTTONUP : cWM_RBUTTONUP;
  const TSendResult down =
      platform.SendGameMessage(window, move.Open ? cWM_LBUTTONDOWN : cWM_RBUTTONDOWN, button, lParam);
  if (down == TSendResult::NoAnswer) platform.PostGameMessage(window, up, button, lParam);
  if (down != TSendResult::Handled) return down;
  return platform.SendGameMessage(window, up, button, lParam);
}

TSendResult SendBatchMove(IGamePlatform& platform, TWindowHandle window, const TRect& mapRect, const TCellMove& move,
                          bool last) {
  const TPoint at = CellCentre(mapRect, move.Cell);
  const std::uintptr_t lParam = MakePointParam(at.X, at.Y);
  const std::uintptr_t button = move.Open ? cMK_LBUTTON : cMK_RBUTTON;
  const std::uint32_t up = move.Open ? cWM_LBUTTONUP : cWM_RBUTTONUP;
  const TSendResult down =
      platform.QueueGameMessage(window, move.Open ? cWM_LBUTTONDOWN : cWM_RBUTTONDOWN, button, lParam);
  if (down == TSendResult::NoAnswer) platform.PostGameMessage(window, up, button, lParam);
  if (down != TSendResult::Handled) return down;
  if (!last) return platform.QueueGameMessage(window, up, button, lParam);
  const TSendResult sent = platform.SendGameMessage(window, up, button, lParam);
  if (sent == TSendResult::NoAnswer) platform.PostGameMessage(window, up, button, lParam);
  return sent;
}
