#include "play/live_play.h"

#include "core/counting.h"
#include "core/move.h"

namespace solver {

namespace {

// The solver as the search loop's player: one decision per read, its moves sent in order.
class TSolverPlayer final : public ISearchPlayer {
 public:
  TSolverPlayer(TLivePlay& play, bool full, int totalMines, TFirstClick first)
      : FPlay(play), FFull(full), FTotalMines(totalMines), FFirst(first) {}

  TPass PlayOn(THelper& helper, TSearchAccount& account) override {
    if (helper.Mode() != hmRun) return TPass::NoMove;  // won, lost or fresh: the loop says which
    const TPoint size = helper.GameMapSize();
    const int mines = FTotalMines != cUNKNOWN_MINES ? FTotalMines : StandardMineCount(size.X, size.Y);
    const TDecision d = FFull ? SolveFull(helper.BoardMap(), mines, FFirst) : SolveLogic(helper.BoardMap(), mines);
    if (d.Outcome == TOutcome::Inconsistent) {
      account.End = TSearchEnd::Inconsistent;
      return TPass::Ended;
    }
    if (d.Moves.empty()) return TPass::NoMove;
    TWindowMoveTarget target(helper.Platform(), helper.GameHWND(), helper.GameMapRect());
    for (std::size_t i = 0; i < d.Moves.size(); ++i) {
      if (i > 0 && SearchStopRequested()) {
        account.End = TSearchEnd::Stopped;
        return TPass::Ended;
      }
      const TCellMove& m = d.Moves[i];
      const TSendResult sent = target.PlayMove(m);
      if (sent != TSendResult::Handled) {
        account.End = SendEnd(sent);
        return TPass::Ended;
      }
      ++account.Moves;
      FPlay.Moves.push_back({m, d.Outcome == TOutcome::Guess});
    }
    return TPass::Moved;
  }
  bool RepeatOnUnchanged() const override { return false; }

 private:
  TLivePlay& FPlay;
  bool FFull;
  int FTotalMines;
  TFirstClick FFirst;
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
  TFirstClick first;
  int reads = 0, moves = 0;
  std::vector<TLiveMove> played;
  {
    THelper helper(platform);
    helper.ReadBoard();
    reads = 1;
    const TPoint size = helper.GameMapSize();
    const bool board = helper.GameHWND() != 0 && helper.GameFullyVisible() && size.X > 0 && size.Y > 0;
    if (board && helper.Mode() == hmStart && helper.BoardMap()[size.Y][size.X] == cCELL_CLOSED) {
      const TSendResult sent = SendCellMove(platform, helper.GameHWND(), helper.GameMapRect(), TCellMove{size, true});
      if (sent != TSendResult::Handled) {
        TLivePlay failed;
        failed.Account.End = SendEnd(sent);
        failed.Account.Reads = reads;
        failed.Account.Visibility = helper.GameVisibility();
        return failed;
      }
      first = TFirstClick{size.X, size.Y};
      moves = 1;
      played.push_back({TCellMove{size, true}, true});
    }
  }
  TLivePlay play = PlayWithSolver(platform, true, cUNKNOWN_MINES, first);
  play.Account.Reads += reads;
  play.Account.Moves += moves;
  play.Moves.insert(play.Moves.begin(), played.begin(), played.end());
  return play;
}

}  // namespace solver
