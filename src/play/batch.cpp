/*
 * Works out which proved-safe cells need a click of their own by playing the clicks through on the
 * map. The planner leaves the map as it was read and keeps its own record of opened cells. Each
 * planned click updates that record, spreading through the cells that surely show 0, and PlanBatch
 * consults it before it adds the next click.
 */
#include "play/batch.h"

#include <cstddef>

namespace {

class TBatchPlanner {
 public:
  TBatchPlanner(const TBoardMap& map, const std::vector<TPoint>& opens) : FMap(map) {
    FRows = static_cast<int>(map.size());
    FCols = FRows > 0 ? static_cast<int>(map[0].size()) : 0;
    FSafe.assign(static_cast<std::size_t>(FRows) * FCols, false);
    FOpened.assign(FSafe.size(), false);
    for (const TPoint& p : opens)
      if (OnBoard(p)) FSafe[Index(p)] = true;
  }

  bool OnBoard(TPoint p) const {
    return p.Y >= 1 && p.Y < FRows - 1 && p.X >= 1 && p.X < FCols - 1 && FMap[p.Y][p.X] != cCELL_BORDER;
  }
  bool Opened(TPoint p) const { return FOpened[Index(p)]; }

  // The cell shows 0 once open: no neighbour on the board may be a mine.
  bool SurelyZero(TPoint p) const {
    // A neighbour passes when it shows a number or is proved safe, so Click spreads only to cells
    // that are proved safe.
    for (const TPoint& d : cNEIGHBOUR_OFFSETS) {
      const TPoint n{p.X + d.X, p.Y + d.Y};
      if (!OnBoard(n)) continue;
      if (!IsNumberCode(FMap[n.Y][n.X]) && !FSafe[Index(n)]) return false;
    }
    return true;
  }

  // The cell is clicked: it opens, and where it shows 0 the game opens its closed neighbours.
  void Click(TPoint p) {
    std::vector<TPoint> pending{p};
    FOpened[Index(p)] = true;
    while (!pending.empty()) {
      const TPoint cell = pending.back();
      pending.pop_back();
      if (!SurelyZero(cell)) continue;
      for (const TPoint& d : cNEIGHBOUR_OFFSETS) {
        const TPoint n{cell.X + d.X, cell.Y + d.Y};
        if (!OnBoard(n) || FOpened[Index(n)] || FMap[n.Y][n.X] != cCELL_CLOSED) continue;
        // Marked before it is queued, so that a neighbour shared by two zeros is queued once.
        FOpened[Index(n)] = true;
        pending.push_back(n);
      }
    }
  }

 private:
  std::size_t Index(TPoint p) const { return static_cast<std::size_t>(p.Y) * FCols + p.X; }

  const TBoardMap& FMap;
  int FRows = 0, FCols = 0;
  std::vector<bool> FSafe, FOpened;
};

}  // namespace

std::vector<TCellMove> PlanBatch(const TBoardMap& map, const std::vector<TPoint>& opens,
                                 const std::vector<TPoint>& flags, bool placeFlags) {
  std::vector<TCellMove> clicks;
  TBatchPlanner planner(map, opens);
  // Zeros go first because their areas can cover other proved cells: if B is a sure zero and A,
  // listed before it, is a closed neighbour that is not, pass one clicks B and pass two finds A
  // open.
  for (const bool zerosFirst : {true, false}) {
    for (const TPoint& p : opens) {
      if (!planner.OnBoard(p) || planner.Opened(p) || (zerosFirst && !planner.SurelyZero(p))) continue;
      clicks.push_back({p, true});
      planner.Click(p);
    }
  }
  if (placeFlags)
    for (const TPoint& p : flags) clicks.push_back({p, false});
  return clicks;
}
