// The analysis as a list of steps: the board's constraints, their independent groups, each
// group enumerated, the groups weighed with the mines left, and the facts and chances of every
// closed cell; with a first click that moved a mine, the same over the weighted layouts.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "solver/constraints.h"
#include "solver/groups.h"
#include "solver/solver.h"
#include "solver/weigh.h"

namespace solver {

namespace {

// The terms of the weight 1 + k of a moved first-click mine (TFirstClick) that are still to be
// counted: term j counts the layouts whose first j cells in the move order are mines. The order
// goes on after the cell After (map index; the cells up to it are mines on the board already);
// Terms: how many more are counted; Clicked: the first click's map index.
struct TMoveTerms {
  int Clicked = 0;
  int After = 0;
  int Terms = 0;
};

// The terms that the weighing counts: those that make mines of closed cells away from the
// numbers only, which costs next to nothing. Forced[j]: the closed cells that the first j terms
// make mines (Forced[0] = 0; without terms there is only that one); ForcedAt: for each of those
// cells the term from which it is a mine. Stop: the first cell of the order next to a number, which
// ended the counted terms (0: none); Counted: the terms counted before it.
struct TForcedTerms {
  std::vector<int> Forced = {0};
  std::unordered_map<int, int> ForcedAt;
  int Stop = 0;
  int Counted = 0;
};

TForcedTerms CountForcedTerms(const TBoardConstraints& b, const TMoveTerms& moved) {
  TForcedTerms t;
  int cell = NextInMoveOrder(b.Columns, b.Rows, moved.After, moved.Clicked);
  for (int j = 1; cell != 0 && j <= moved.Terms; ++j, cell = NextInMoveOrder(b.Columns, b.Rows, cell, moved.Clicked)) {
    const std::uint8_t code = b.Codes[cell];
    if (IsNumberCode(code)) break;  // open: no layout of the board has a mine there
    int f = t.Forced.back();
    if (IsClosedCode(code)) {
      if (b.Named[cell]) {
        t.Stop = cell;
        break;
      }
      t.ForcedAt[cell] = j;
      ++f;
    }
    t.Forced.push_back(f);
  }
  t.Counted = static_cast<int>(t.Forced.size()) - 1;
  return t;
}

void Apply(TAnalysis& a, const TGroup& g, const TSettled& s) {
  for (std::size_t i = 0; i < g.Cells.size(); ++i) {
    a.MineChance[g.Cells[i]] = s.Chance[i];
    a.Facts[g.Cells[i]] = s.Fact[i];
  }
}

// The analysis of a board from its constraints, every layout that fits equally likely but for
// the moved-mine terms given, which weigh the layouts they count once more each.
TAnalysis AnalyseConstraints(const TBoardConstraints& b, int totalMines, std::uint64_t budget,
                             const TForcedTerms& terms) {
  TAnalysis a;
  if (b.Columns == 0) return a;
  a.Rows = b.Rows;
  a.Columns = b.Columns;
  a.Stride = b.Stride;
  a.MineChance.assign(b.Codes.size(), 0.0);
  a.Facts.assign(b.Codes.size(), TCellFact::NotClosed);
  for (int cell : b.Closed) a.Facts[cell] = TCellFact::Unknown;
  a.ClosedCells = static_cast<int>(b.Closed.size());
  if (!b.Consistent) {
    a.Consistent = false;
    return a;
  }

  std::vector<TGroup> groups = SplitGroups(b.Constraints);
  for (const TGroup& g : groups) a.FrontierCells += static_cast<int>(g.Cells.size());
  const int interior = a.ClosedCells - a.FrontierCells;
  a.Groups = static_cast<int>(groups.size());

  bool allComplete = true;
  for (TGroup& g : groups) {
    a.Nodes += EnumerateGroup(g, budget);
    if (!g.Complete) {
      allComplete = false;
      continue;
    }
    if (std::all_of(g.Count.begin(), g.Count.end(), [](std::uint64_t v) { return v == 0; })) {
      a.Consistent = false;
      return a;
    }
  }
  a.Exact = allComplete;

  const int remaining = totalMines == cUNKNOWN_MINES ? -1 : totalMines - b.KnownMines;
  if (remaining != -1 && (remaining < 0 || remaining > a.ClosedCells)) {
    a.Consistent = false;
    return a;
  }

  if (remaining == -1 || !a.Exact) {
    // No global count: every group on its own, each placement equally likely.
    double frontierMines = 0.0;
    for (const TGroup& g : groups) {
      Apply(a, g, g.Complete ? SettleGroup(g, std::vector<double>(g.Cells.size() + 1, 1.0)) : SettleIncomplete(g));
      for (int cell : g.Cells) frontierMines += a.MineChance[cell];
    }
    // Cells away from the numbers: the mines left over spread evenly, or a typical density.
    double density = 0.2;
    if (remaining != -1 && interior > 0) {
      density = std::min(1.0, std::max(0.0, (remaining - frontierMines) / interior));
    }
    for (int cell : b.Closed) {
      if (!b.Named[cell]) a.MineChance[cell] = density;
    }
    return a;
  }

  const TWeighing w = WeighByTotal(groups, interior, remaining, terms.Forced);
  if (!w.Consistent) {
    a.Consistent = false;
    return a;
  }
  a.HasLogLayouts = w.HasLogLayouts;
  a.LogLayouts = w.LogLayouts;
  for (std::size_t gi = 0; gi < groups.size(); ++gi) Apply(a, groups[gi], SettleGroup(groups[gi], w.GroupWeight[gi]));
  if (interior > 0) {
    const int never = static_cast<int>(terms.Forced.size());
    for (int cell : b.Closed) {
      if (b.Named[cell]) continue;
      const auto at = terms.ForcedAt.find(cell);
      a.MineChance[cell] = w.InteriorChance[at == terms.ForcedAt.end() ? never : at->second];
      a.Facts[cell] = w.InteriorFact;
    }
  }
  return a;
}

// The analysis with the terms of moved counted: those that make mines of cells away from the
// numbers by the weighing, the rest, from the first that makes a mine next to a number on, as
// the analysis of the board with that mine and those before it written in.
TAnalysis AnalyseMoved(const TBoardMap& map, int totalMines, std::uint64_t budget, const TMoveTerms& moved) {
  const TBoardConstraints b = BuildConstraints(map);
  const TForcedTerms terms = CountForcedTerms(b, moved);
  TAnalysis a = AnalyseConstraints(b, totalMines, budget, terms);
  const int stop = terms.Stop;
  if (stop == 0 || !a.Consistent || !a.HasLogLayouts) return a;
  TBoardMap forced = map;
  for (int cell = moved.After; cell != stop;) {
    cell = NextInMoveOrder(a.Columns, a.Rows, cell, moved.Clicked);
    std::uint8_t& code = forced[cell / a.Stride][cell % a.Stride];
    if (IsClosedCode(code)) code = cCELL_FLAG;
  }
  const TAnalysis c = AnalyseMoved(forced, totalMines, budget, {moved.Clicked, stop, moved.Terms - terms.Counted - 1});
  a.Nodes += c.Nodes;
  if (!c.Consistent || !c.HasLogLayouts) return a;  // no layout has a mine on stop
  // Every term is a subset of the layouts of the board, so what is proved stays as it is; the
  // chances and the count are the sums of the terms.
  a.Exact = a.Exact && c.Exact;
  const double w = std::exp(c.LogLayouts - a.LogLayouts);
  for (std::size_t i = 0; i < a.MineChance.size(); ++i) {
    if (a.Facts[i] == TCellFact::NotClosed) continue;
    const double other = c.Facts[i] == TCellFact::NotClosed ? 1.0 : c.MineChance[i];
    a.MineChance[i] = (a.MineChance[i] + w * other) / (1.0 + w);
  }
  a.LogLayouts += std::log1p(w);
  return a;
}

}  // namespace

TAnalysis Analyse(const TBoardMap& map, int totalMines, std::uint64_t budget, TFirstClick first) {
  if (!first.Known() || map.size() < 3 || map[0].size() < 3)
    return AnalyseConstraints(BuildConstraints(map), totalMines, budget, {});
  const int stride = static_cast<int>(map[0].size());
  // The order starts after the cell before the top-left one.
  return AnalyseMoved(map, totalMines, budget, {first.Row * stride + first.Col, stride, cMOVED_MINE_TERMS});
}

}  // namespace solver
