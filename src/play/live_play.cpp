#include "play/live_play.h"

#include <algorithm>

#include "core/counting.h"
#include "core/move.h"
#include "play/batch.h"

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

namespace {

// Writes a flag into the map on every cell of mines that still reads plainly closed.
void AddKnownMines(TBoardMap& map, const std::vector<TPoint>& mines) {
  for (const TPoint& m : mines)
    if (map[m.Y][m.X] == cCELL_CLOSED) map[m.Y][m.X] = cCELL_FLAG;
}

}  // namespace

TLivePlay PlayWithSolver(IGamePlatform& platform, bool full, int totalMines, TFirstClick first) {
  TLivePlay play;
  THelper helper(platform);
  bool firstRead = true;
  int unchanged = 0;
  TBoardMap last;
  // The full player places no flags: the cells it has proved to be mines are kept here and
  // written into every board it reads, so that it sees the board the simulator's game shows
  // after the same moves.
  std::vector<TPoint> knownMines;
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
    const TBoardMap& read = helper.BoardMap();
    if (!firstRead && read == last) {
      if (++unchanged >= cUNCHANGED_BOARD_PASSES) {
        play.End = TLiveEnd::Unchanged;
        return play;
      }
      continue;
    }
    // A mine proved on another board (a new game, a board of another size) says nothing here.
    if (!firstRead && (read.size() != last.size() || read[0].size() != last[0].size())) knownMines.clear();
    if (std::any_of(knownMines.begin(), knownMines.end(), [&](TPoint m) { return IsNumberCode(read[m.Y][m.X]); }))
      knownMines.clear();
    unchanged = 0;
    firstRead = false;
    last = read;
    const int mines = totalMines != cUNKNOWN_MINES ? totalMines : StandardMineCount(size.X, size.Y);
    TBoardMap map = read;
    std::vector<TCellMove> clicks;
    bool guess = false;
    // Proved mines alone send no click from the full player: it solves again at once with them
    // written in, as the board would read after their flags.
    while (clicks.empty()) {
      AddKnownMines(map, knownMines);
      const TDecision d = full ? SolveFull(map, mines, first) : SolveLogic(map, mines);
      if (d.Outcome == TOutcome::Inconsistent) {
        play.End = TLiveEnd::Inconsistent;
        return play;
      }
      if (d.Moves.empty()) {
        play.End = TLiveEnd::NoMove;
        return play;
      }
      std::vector<TPoint> opens, flags;
      for (const TCellMove& m : d.Moves) (m.Open ? opens : flags).push_back(m.Cell);
      guess = d.Outcome == TOutcome::Guess;
      clicks = PlanBatch(map, opens, flags, !full);
      if (clicks.empty() && flags.empty()) {  // nothing the board can take
        play.End = TLiveEnd::NoMove;
        return play;
      }
      if (full) knownMines.insert(knownMines.end(), flags.begin(), flags.end());
    }
    TWindowMoveTarget target(platform, helper.GameHWND(), helper.GameMapRect());
    for (const TCellMove& c : clicks) {
      target.PlayMove(c);
      play.Moves.push_back({c, guess});
    }
  }
}

}  // namespace solver
