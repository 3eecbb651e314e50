// The run loop of one search: read the board, play one counting move, read again, until the
// game is no longer in progress or no move is left. A read of a game window that is not entirely
// visible on the screen ends the search at once, as if no move were left: the pixels copied
// where another window lies over the board, or beyond the screen's edge, are not the game's, and
// a board read from them can prove a wrong move. A doubtful board (a cell that showed colours
// none of the game's) ends it the same way. A move that the game does not handle in time, or
// that the system refuses to deliver, ends it too. The menu's players run the same loop with a
// solver in place of the counting move (see live_play.h).
#include "counting.h"
#include "prj_class.h"

// The counting move of the run loop: MakeMove on the board just read.
class TCountingPlayer final : public ISearchPlayer {
 public:
  TPass PlayOn(THelper& helper, TSearchAccount& account) override {
    if (!helper.MakeMove()) return TPass::NoMove;
    if (helper.FLastSend != TSendResult::Handled) {
      account.End = SendEnd(helper.FLastSend);
      return TPass::Ended;
    }
    ++account.Moves;
    return TPass::Moved;
  }
  bool RepeatOnUnchanged() const override { return true; }
};

void THelper::Run() {
  TCountingPlayer counting;
  FAccount = Search(counting);
}

TSearchEnd THelper::JudgeRead(TSearchEnd otherwise) const {
  if (FGameHWND == 0) return TSearchEnd::NoWindow;
  if (!GameFullyVisible()) return TSearchEnd::NotVisible;
  if (FGameMapSize.X <= 0 || FGameMapSize.Y <= 0) return TSearchEnd::NoBoard;
  if (BoardDoubtful()) return TSearchEnd::Doubtful;
  switch (Mode()) {
    case hmStart: return TSearchEnd::Fresh;
    case hmWinner: return TSearchEnd::Won;
    case hmGameOver: return TSearchEnd::Lost;
    case hmRun: break;
  }
  return otherwise;
}

// Every move that the game takes changes the board, so a board read after a move that looks
// exactly like the board on which that move was chosen means one of two things: the game has
// not yet redrawn the cell, or the window takes the clicks and ignores them. In the first case
// the next pass chooses the same move again, which the game treats as a click on a cell it has
// already handled, and the pass after the redraw goes on as usual. In the second case the loop
// would send that move for ever, so the search ends after cUNCHANGED_BOARD_PASSES such passes
// in a row. On Windows a pass copies the game window's client area out of another process
// (half a millisecond to a few milliseconds for the game's window) and reads every cell, so
// 1000 passes leave a game from half a second to several seconds to redraw one cell: many
// times what a window that is still handling its messages needs, even on a busy machine, where
// the game waits at most a few scheduler time slices for its turn. A window that ignores the
// clicks still ends the search within seconds, having taken 1000 clicks on the same cell. A
// search in which every move changes the board never meets the bound, however long the game.
// A player that does not repeat itself on such a board (the solvers) just reads it again.
// The first pass plays on the search's first read (or on the read just made, boardRead): nothing
// has been played since, so it is the board that the game shows. Every later pass reads first.
TSearchAccount THelper::Search(ISearchPlayer& player, bool boardRead) {
  TSearchAccount account;
  account.End = TSearchEnd::NoMove;
  if (!boardRead) Refresh();
  ++account.Reads;
  // The board on which the last move was chosen. Copying into it reuses its rows once it has
  // the board's shape, so a pass allocates nothing here.
  TBoardMap movedOn;
  TPoint movedOnSize;
  TRect movedOnRect;
  bool moved = false;
  bool ended = false;
  int unchanged = 0;
  bool firstPass = true;
  while (GameFullyVisible() && !BoardDoubtful() && Mode() == hmRun) {
    if (!firstPass) {
      if (SearchStopRequested()) {
        account.End = TSearchEnd::Stopped;
        ended = true;
        break;
      }
      Refresh();
      ++account.Reads;
    }
    firstPass = false;
    if (FGameHWND == 0 || !GameFullyVisible() || BoardDoubtful() || FGameMapSize.X <= 0 || FGameMapSize.Y <= 0) break;
    const bool same = moved && FGameMapSize == movedOnSize && FGameMapRect == movedOnRect && FMap == movedOn;
    if (same) {
      if (++unchanged >= cUNCHANGED_BOARD_PASSES) {
        account.End = TSearchEnd::Unchanged;
        ended = true;
        break;
      }
      if (!player.RepeatOnUnchanged()) continue;
    } else {
      unchanged = 0;
    }
    // A move played again on a board that has not changed is the same move, counted once.
    const int movesBefore = account.Moves;
    const TPass pass = player.PlayOn(*this, account);
    if (same) account.Moves = movesBefore;
    if (pass == TPass::Ended) {
      ended = true;
      break;
    }
    if (pass == TPass::NoMove) break;
    moved = true;
    movedOn = FMap;
    movedOnSize = FGameMapSize;
    movedOnRect = FGameMapRect;
  }
  if (!ended) account.End = JudgeRead(TSearchEnd::NoMove);
  account.Visibility = FVisibility;
  account.Doubtful = FDoubtful;
  return account;
}
