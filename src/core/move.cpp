/*
 * Turns a cell move into a button press and a release at one point and passes both to the
 * platform. MessagesOf builds the pair from the board's rectangle; the two senders share it and
 * differ in how they wait, one for both messages, the other for the release of a batch's last
 * move. In both, the press goes first and its result decides whether and how the release follows.
 */
#include "move.h"

namespace {

// The two messages of a move at the centre of its cell.
struct TMoveMessages {
  std::uint32_t Down, Up;
  std::uintptr_t Button, Point;
};

TMoveMessages MessagesOf(const TRect& mapRect, const TCellMove& move) {
  const TPoint at = CellCentre(mapRect, move.Cell);
  return {move.Open ? cWM_LBUTTONDOWN : cWM_RBUTTONDOWN, move.Open ? cWM_LBUTTONUP : cWM_RBUTTONUP,
          move.Open ? cMK_LBUTTON : cMK_RBUTTON, MakePointParam(at.X, at.Y)};
}

}  // namespace

TSendResult SendCellMove(IGamePlatform& platform, TWindowHandle window, const TRect& mapRect, const TCellMove& move) {
  const TMoveMessages m = MessagesOf(mapRect, move);
  const TSendResult down = platform.SendGameMessage(window, m.Down, m.Button, m.Point);
  if (down == TSendResult::NoAnswer) platform.PostGameMessage(window, m.Up, m.Button, m.Point);
  if (down != TSendResult::Handled) return down;
  return platform.SendGameMessage(window, m.Up, m.Button, m.Point);
}

TSendResult SendBatchMove(IGamePlatform& platform, TWindowHandle window, const TRect& mapRect, const TCellMove& move,
                          bool last) {
  const TMoveMessages m = MessagesOf(mapRect, move);
  const TSendResult down = platform.QueueGameMessage(window, m.Down, m.Button, m.Point);
  if (down == TSendResult::NoAnswer) platform.PostGameMessage(window, m.Up, m.Button, m.Point);
  if (down != TSendResult::Handled) return down;
  // A batch of three moves thus makes five queued messages and a single wait, on the sixth.
  if (!last) return platform.QueueGameMessage(window, m.Up, m.Button, m.Point);
  const TSendResult sent = platform.SendGameMessage(window, m.Up, m.Button, m.Point);
  if (sent == TSendResult::NoAnswer) platform.PostGameMessage(window, m.Up, m.Button, m.Point);
  return sent;
}
