#include "play/live_play.h"

#include "core/counting.h"
#include "core/move.h"

namespace solver {

const char* LiveEndText(TLiveEnd end) {
  switch (end) {
    case TLiveEnd::NoWindow: return "no game window or no board";
    case TLiveEnd::NotVisible: return "the game window is not entirely visible";
    case TLiveEnd::Doubtful: return "some cells could not be read";
    case TLiveEnd::NotRunning: return "no game in progress";
    case TLiveEnd::Won: return "won";
    case TLiveEnd::Lost: return "a mine is shown";
    case TLiveEnd::NoMove: return "nothing more is proved";
    case TLiveEnd::Inconsistent: return "the board fits no mine placement (misread or moved window?)";
    case TLiveEnd::Unchanged: return "the moves changed nothing on the board";
  }
  return "";
}

TLivePlay PlayWithSolver(IGamePlatform& platform, bool full, int totalMines, TFirstClick first) {
  TLivePlay play;
  THelper helper(platform);
  bool firstRead = true;
  int unchanged = 0;
  TBoardMap last;
  for (;;) {
    helper.ReadBoard();
    ++play.Reads;
    // Where another window or the screen's edge hides part of the game, the read is not the game's.
    if (!helper.GameFullyVisible()) {
      play.End = TLiveEnd::NotVisible;
      play.Visibility = helper.GameVisibility();
      return play;
    }
    if (helper.BoardDoubtful()) {
      play.End = TLiveEnd::Doubtful;
      play.Doubtful = helper.DoubtfulCells();
      return play;
    }
    const TPoint size = helper.GameMapSize();
    if (helper.GameHWND() == 0 || size.X <= 0 || size.Y <= 0) {
      play.End = TLiveEnd::NoWindow;
      return play;
    }
    const THelperMode mode = helper.Mode();
    if (mode == hmGameOver) {
      play.End = firstRead ? TLiveEnd::NotRunning : TLiveEnd::Lost;
      return play;
    }
    if (mode == hmWinner) {
      play.End = firstRead ? TLiveEnd::NotRunning : TLiveEnd::Won;
      return play;
    }
    if (mode != hmRun) {
      play.End = TLiveEnd::NotRunning;
      return play;
    }
    const TBoardMap& map = helper.BoardMap();
    if (!firstRead && map == last) {
      if (++unchanged >= cUNCHANGED_BOARD_PASSES) {
        play.End = TLiveEnd::Unchanged;
        return play;
      }
      continue;
    }
    unchanged = 0;
    firstRead = false;
    last = map;
    const int mines = totalMines != cUNKNOWN_MINES ? totalMines : StandardMineCount(size.X, size.Y);
    const TDecision d = full ? SolveFull(map, mines, first) : SolveLogic(map, mines);
    if (d.Outcome == TOutcome::Inconsistent) {
      play.End = TLiveEnd::Inconsistent;
      return play;
    }
    if (d.Moves.empty()) {
      play.End = TLiveEnd::NoMove;
      return play;
    }
    TWindowMoveTarget target(platform, helper.GameHWND(), helper.GameMapRect());
    for (const TCellMove& m : d.Moves) {
      target.PlayMove(m);
      play.Moves.push_back({m, d.Outcome == TOutcome::Guess});
    }
  }
}

}  // namespace solver
