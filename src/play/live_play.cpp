#include "play/live_play.h"

#include <algorithm>

#include "core/counting.h"
#include "core/move.h"
#include "play/batch.h"

namespace solver {

namespace {

// Writes a flag into the map on every cell of mines that still reads plainly closed.
void AddKnownMines(TBoardMap& map, const std::vector<TPoint>& mines) {
  for (const TPoint& m : mines)
    if (map[m.Y][m.X] == cCELL_CLOSED) map[m.Y][m.X] = cCELL_FLAG;
}

// The solver as the search loop's player: one batch of clicks per read, sent in order.
class TSolverPlayer final : public ISearchPlayer {
 public:
  TSolverPlayer(TLivePlay& play, bool full, int totalMines, TFirstClick first)
      : FPlay(play), FFull(full), FTotalMines(totalMines), FFirst(first) {}

  TPass PlayOn(THelper& helper, TSearchAccount& account) override {
    if (helper.Mode() != hmRun) return TPass::NoMove;  // won, lost or fresh: the loop says which
    const TBoardMap& read = helper.BoardMap();
    // A mine proved on another board (a new game, a board of another size) says nothing here.
    if (!FLast.empty() && (read.size() != FLast.size() || read[0].size() != FLast[0].size())) FKnownMines.clear();
    if (std::any_of(FKnownMines.begin(), FKnownMines.end(), [&](TPoint m) { return IsNumberCode(read[m.Y][m.X]); }))
      FKnownMines.clear();
    FLast = read;
    const TPoint size = helper.GameMapSize();
    const int mines = FTotalMines != cUNKNOWN_MINES ? FTotalMines : StandardMineCount(size.X, size.Y);
    TBoardMap map = read;
    std::vector<TCellMove> clicks;
    bool guess = false;
    // Proved mines alone send no click from the full player: it solves again at once with them
    // written in, as the board would read after their flags.
    while (clicks.empty()) {
      AddKnownMines(map, FKnownMines);
      const TDecision d = FFull ? SolveFull(map, mines, FFirst) : SolveLogic(map, mines);
      if (d.Outcome == TOutcome::Inconsistent) {
        account.End = TSearchEnd::Inconsistent;
        return TPass::Ended;
      }
      if (d.Moves.empty()) return TPass::NoMove;
      std::vector<TPoint> opens, flags;
      for (const TCellMove& m : d.Moves) (m.Open ? opens : flags).push_back(m.Cell);
      guess = d.Outcome == TOutcome::Guess;
      clicks = PlanBatch(map, opens, flags, !FFull);
      if (clicks.empty() && flags.empty()) return TPass::NoMove;  // nothing the board can take
      if (FFull) FKnownMines.insert(FKnownMines.end(), flags.begin(), flags.end());
    }
    // The clicks go out one after another without a wait between them; the game has handled them
    // all when the last one's send returns, so the next read sees the whole batch.
    for (std::size_t i = 0; i < clicks.size(); ++i) {
      if (i > 0 && SearchStopRequested()) {
        account.End = TSearchEnd::Stopped;
        return TPass::Ended;
      }
      const TSendResult sent =
          SendBatchMove(helper.Platform(), helper.GameHWND(), helper.GameMapRect(), clicks[i], i + 1 == clicks.size());
      if (sent != TSendResult::Handled) {
        account.End = SendEnd(sent);
        return TPass::Ended;
      }
      ++account.Moves;
      FPlay.Moves.push_back({clicks[i], guess});
    }
    return TPass::Moved;
  }
  bool RepeatOnUnchanged() const override { return false; }

 private:
  TLivePlay& FPlay;
  bool FFull;
  int FTotalMines;
  TFirstClick FFirst;
  // The full player places no flags: the cells it has proved to be mines are kept here and
  // written into every board it reads, so that it sees the board the simulator's game shows
  // after the same moves.
  std::vector<TPoint> FKnownMines;
  TBoardMap FLast;  // the last board played on
};

}  // namespace

TLivePlay PlayWithSolver(IGamePlatform& platform, bool full, int totalMines, TFirstClick first) {
  TLivePlay play;
  THelper helper(platform);
  TSolverPlayer player(play, full, totalMines, first);
  play.Account = helper.Search(player);
  return play;
}

TLivePlay PlayWholeGame(IGamePlatform& platform) {
  THelper helper(platform);
  helper.ReadBoard();
  const TPoint size = helper.GameMapSize();
  const bool board =
      helper.GameHWND() != 0 && helper.GameFullyVisible() && !helper.BoardDoubtful() && size.X > 0 && size.Y > 0;
  TLivePlay play;
  if (!board || helper.Mode() != hmStart || helper.BoardMap()[size.Y][size.X] != cCELL_CLOSED) {
    // A game already begun (or nothing to play on): the search plays on the board just read.
    TSolverPlayer player(play, true, cUNKNOWN_MINES, TFirstClick{});
    play.Account = helper.Search(player, true);
    return play;
  }
  const TCellMove corner{size, true};
  const TSendResult sent = SendCellMove(platform, helper.GameHWND(), helper.GameMapRect(), corner);
  if (sent != TSendResult::Handled) {
    play.Account.End = SendEnd(sent);
    play.Account.Reads = 1;
    play.Account.Visibility = helper.GameVisibility();
    play.Account.Doubtful = helper.DoubtfulCells();
    return play;
  }
  play.Moves.push_back({corner, true});
  TSolverPlayer player(play, true, cUNKNOWN_MINES, TFirstClick{size.X, size.Y});
  play.Account = helper.Search(player);
  play.Account.Reads += 1;
  play.Account.Moves += 1;
  return play;
}

}  // namespace solver
