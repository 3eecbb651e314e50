// One move on one board cell, and the one way it reaches a game window: a button-down and a
// button-up at the cell's centre, the left button to open, the right button to flag. The
// counting search, the command-line tool, live play and the simulator all send their moves
// through here.
#pragma once

#include "board.h"
#include "platform.h"
#include "types.h"

// A move, the one move type of the counting search, the solvers, the simulator and live play.
struct TCellMove {
  TMapCell Cell;     // counted from 1
  bool Open = true;  // true: open it (left button); false: flag it (right button)
};
inline bool operator==(const TCellMove& a, const TCellMove& b) { return a.Cell == b.Cell && a.Open == b.Open; }
inline bool operator!=(const TCellMove& a, const TCellMove& b) { return !(a == b); }

// Something that takes a move: a game window, or a game played in process.
class IMoveTarget {
 public:
  virtual ~IMoveTarget() = default;
  // Handled once the game has taken the move; any other result says why it has not (yet).
  virtual TSendResult PlayMove(const TCellMove& move) = 0;
};

// Sends the move to the window as its two mouse messages at the cell's centre (CellCentre of
// board.h), each delivered before the next is sent; the button's flag (MK_LBUTTON or MK_RBUTTON)
// goes with both. Handled when the window has handled both. A button-down that the window did not
// handle in time was either taken back by the system (Windows and Wine drop a sent message that
// the window had not yet begun to handle when the sender stopped waiting) or is still being
// handled; the button-up is then left in the window's queue: behind a press still being handled
// it completes the move, and alone it is a release over a cell that no press began on, which the
// game ignores. Either way the move is played once or not at all, and no button is left held
// down. A message refused or sent to no window is not followed by the other one.
TSendResult SendCellMove(IGamePlatform& platform, TWindowHandle window, const TRect& mapRect, const TCellMove& move);

// One move of a batch that the window handles one move after another: the two messages of a move
// that is not the last are queued (QueueGameMessage) without waiting for the window, and the last
// move's button-up is sent and waited for (SendGameMessage), so that when it returns Handled the
// window has handled every move of the batch, and a read taken then sees them all. A button-down
// that is not queued or not handled ends the batch there, its button-up posted behind it as
// SendCellMove posts it; so is the last button-up when it was not handled in time (it may have
// been taken back while its button-down stays queued; a second release is ignored).
TSendResult SendBatchMove(IGamePlatform& platform, TWindowHandle window, const TRect& mapRect, const TCellMove& move,
                          bool last);

// A move target that sends every move to one game window whose board lies at mapRect.
class TWindowMoveTarget : public IMoveTarget {
 public:
  TWindowMoveTarget(IGamePlatform& platform, TWindowHandle window, const TRect& mapRect)
      : FPlatform(platform), FWindow(window), FMapRect(mapRect) {}
  TSendResult PlayMove(const TCellMove& move) override { return SendCellMove(FPlatform, FWindow, FMapRect, move); }
  // Where the board lies now, for a window whose board was read again.
  void SetMapRect(const TRect& mapRect) { FMapRect = mapRect; }

 private:
  IGamePlatform& FPlatform;
  TWindowHandle FWindow;
  TRect FMapRect;
};
