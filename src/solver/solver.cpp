#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace solver {

namespace {

bool IsClosedCode(std::uint8_t code) { return code == cCELL_CLOSED || code == cCELL_QUESTION; }
bool IsNumberCode(std::uint8_t code) { return code <= 8; }
bool IsMineCode(std::uint8_t code) { return code == cCELL_FLAG || code == cCELL_MINE; }

// One number's claim: exactly Need mines among Cells (group-local indexes).
struct TConstraint {
  int Need = 0;
  std::vector<int> Cells;
};

// A group of frontier cells that share numbers, with every mine placement counted by the number
// of mines it uses.
struct TGroup {
  std::vector<int> Cells;  // map indexes
  std::vector<TConstraint> Constraints;
  std::vector<std::uint64_t> Count;      // [k]: placements with k mines
  std::vector<std::uint64_t> MineCount;  // [k * n + i]: of those, placements with a mine on cell i
  bool Complete = true;                  // false: the node budget ran out
};

// Depth-first enumeration in a fixed cell order. Every constraint keeps the mines it still needs
// and the cells of it still unassigned, so a branch dies as soon as a number can no longer be met.
class TEnumerator {
 public:
  TEnumerator(TGroup& group, std::uint64_t budget) : G(group), Budget(budget) {
    const int n = static_cast<int>(G.Cells.size());
    CellConstraints.assign(n, {});
    for (int j = 0; j < static_cast<int>(G.Constraints.size()); ++j) {
      for (int cell : G.Constraints[j].Cells) CellConstraints[cell].push_back(j);
    }
    Need.resize(G.Constraints.size());
    Left.resize(G.Constraints.size());
    for (std::size_t j = 0; j < G.Constraints.size(); ++j) {
      Need[j] = G.Constraints[j].Need;
      Left[j] = static_cast<int>(G.Constraints[j].Cells.size());
    }
    BuildOrder();
    G.Count.assign(n + 1, 0);
    G.MineCount.assign(static_cast<std::size_t>(n + 1) * n, 0);
  }

  std::uint64_t Run() {
    Mines.clear();
    Nodes = 0;
    G.Complete = Step(0);
    return Nodes;
  }

 private:
  // Breadth-first over shared numbers, so that numbers are completed early and prune early.
  void BuildOrder() {
    const int n = static_cast<int>(G.Cells.size());
    std::vector<char> seen(n, 0);
    for (int start = 0; start < n; ++start) {
      if (seen[start]) continue;
      seen[start] = 1;
      std::size_t head = Order.size();
      Order.push_back(start);
      while (head < Order.size()) {
        const int cell = Order[head++];
        for (int j : CellConstraints[cell]) {
          for (int other : G.Constraints[j].Cells) {
            if (!seen[other]) {
              seen[other] = 1;
              Order.push_back(other);
            }
          }
        }
      }
    }
  }

  // Returns false when the budget ran out.
  bool Step(int position) {
    if (++Nodes > Budget) return false;
    const int n = static_cast<int>(G.Cells.size());
    if (position == n) {
      const std::size_t k = Mines.size();
      ++G.Count[k];
      std::uint64_t* row = &G.MineCount[k * n];
      for (int cell : Mines) ++row[cell];
      return true;
    }
    const int cell = Order[position];
    const std::vector<int>& cons = CellConstraints[cell];
    // Safe on this cell.
    bool ok = true;
    for (int j : cons) {
      if (Left[j] - 1 < Need[j]) {
        ok = false;
        break;
      }
    }
    if (ok) {
      for (int j : cons) --Left[j];
      const bool done = Step(position + 1);
      for (int j : cons) ++Left[j];
      if (!done) return false;
    }
    // A mine on this cell.
    ok = true;
    for (int j : cons) {
      if (Need[j] < 1) {
        ok = false;
        break;
      }
    }
    if (ok) {
      for (int j : cons) {
        --Left[j];
        --Need[j];
      }
      Mines.push_back(cell);
      const bool done = Step(position + 1);
      Mines.pop_back();
      for (int j : cons) {
        ++Left[j];
        ++Need[j];
      }
      if (!done) return false;
    }
    return true;
  }

  TGroup& G;
  std::uint64_t Budget;
  std::uint64_t Nodes = 0;
  std::vector<std::vector<int>> CellConstraints;
  std::vector<int> Order;
  std::vector<int> Need, Left;
  std::vector<int> Mines;
};

int Find(std::vector<int>& parent, int x) {
  while (parent[x] != x) {
    parent[x] = parent[parent[x]];
    x = parent[x];
  }
  return x;
}

// log(n!), from a table for the sizes of real boards.
double LogFactorial(int n) {
  constexpr int cTABLE = 1024;
  static const std::vector<double> table = [] {
    std::vector<double> t(cTABLE, 0.0);
    for (int i = 2; i < cTABLE; ++i) t[i] = t[i - 1] + std::log(static_cast<double>(i));
    return t;
  }();
  return n < cTABLE ? table[n] : std::lgamma(n + 1.0);
}

double LogChoose(int n, int k) { return LogFactorial(n) - LogFactorial(k) - LogFactorial(n - k); }

// Convolution of two mine-count distributions.
std::vector<double> Convolve(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> out(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == 0.0) continue;
    for (std::size_t j = 0; j < b.size(); ++j) out[i + j] += a[i] * b[j];
  }
  return out;
}

std::vector<char> ConvolveSupport(const std::vector<char>& a, const std::vector<char>& b) {
  std::vector<char> out(a.size() + b.size() - 1, 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a[i]) continue;
    for (std::size_t j = 0; j < b.size(); ++j) {
      if (b[j]) out[i + j] = 1;
    }
  }
  return out;
}

}  // namespace

int StandardMineCount(int columns, int rows) {
  if (columns == 9 && rows == 9) return 10;
  if (columns == 16 && rows == 16) return 40;
  if (columns == 30 && rows == 16) return 99;
  return cUNKNOWN_MINES;
}

namespace {

int NextInMoveOrder(const TAnalysis& a, int index, int clicked);

// The terms of the weight 1 + k of a moved first-click mine (TFirstClick) that are still to be
// counted: term j counts the layouts whose first j cells in the move order are mines. The order
// goes on after the cell After (map index; the cells up to it are mines on the board already);
// Terms: how many more are counted; Clicked: the first click's map index.
struct TMoveTerms {
  int Clicked = 0;
  int After = 0;
  int Terms = 0;
};

// The analysis of the board, every layout that fits it equally likely, unless moved is given:
// then the terms of the weight are counted here as long as the cells they make mines are away from
// the numbers, which costs next to nothing. *stop is then the first cell of the order next to a
// number that ended that (0: none), and *counted the terms counted before it.
TAnalysis AnalyseLayouts(const TBoardMap& map, int totalMines, std::uint64_t budget, const TMoveTerms* moved,
                         int* stop, int* counted) {
  TAnalysis a;
  if (map.size() < 3 || map[0].size() < 3) return a;
  a.Rows = static_cast<int>(map.size()) - 2;
  a.Columns = static_cast<int>(map[0].size()) - 2;
  a.Stride = a.Columns + 2;
  const int stride = a.Stride;
  const int size = stride * (a.Rows + 2);
  std::vector<std::uint8_t> code(size, cCELL_BORDER);
  for (int r = 0; r < a.Rows + 2; ++r) {
    for (int c = 0; c < stride && c < static_cast<int>(map[r].size()); ++c) code[r * stride + c] = map[r][c];
  }
  a.MineChance.assign(size, 0.0);
  a.Facts.assign(size, TCellFact::NotClosed);
  const int offsets[8] = {-stride - 1, -stride, -stride + 1, 1, stride + 1, stride, stride - 1, -1};

  // Known mines, closed cells, and the numbers' claims on their closed neighbours.
  int knownMines = 0;
  std::vector<int> closed;
  for (int r = 1; r <= a.Rows; ++r) {
    for (int c = 1; c <= a.Columns; ++c) {
      const int i = r * stride + c;
      if (IsMineCode(code[i])) ++knownMines;
      if (IsClosedCode(code[i])) {
        closed.push_back(i);
        a.Facts[i] = TCellFact::Unknown;
      }
    }
  }
  a.ClosedCells = static_cast<int>(closed.size());

  struct TClaim {
    int Need;
    std::vector<int> Cells;  // map indexes
  };
  std::vector<TClaim> claims;
  std::vector<int> frontierId(size, -1);
  std::vector<int> frontier;
  for (int r = 1; r <= a.Rows; ++r) {
    for (int c = 1; c <= a.Columns; ++c) {
      const int i = r * stride + c;
      if (!IsNumberCode(code[i])) continue;
      TClaim claim;
      claim.Need = code[i];
      for (int d : offsets) {
        const int j = i + d;
        if (IsMineCode(code[j])) --claim.Need;
        else if (IsClosedCode(code[j])) claim.Cells.push_back(j);
      }
      if (claim.Need < 0 || claim.Need > static_cast<int>(claim.Cells.size())) {
        a.Consistent = false;
        return a;
      }
      if (claim.Cells.empty()) continue;
      for (int j : claim.Cells) {
        if (frontierId[j] < 0) {
          frontierId[j] = static_cast<int>(frontier.size());
          frontier.push_back(j);
        }
      }
      claims.push_back(std::move(claim));
    }
  }
  a.FrontierCells = static_cast<int>(frontier.size());
  const int interior = a.ClosedCells - a.FrontierCells;

  // Independent groups: frontier cells joined by shared numbers.
  std::vector<int> parent(frontier.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (const TClaim& claim : claims) {
    const int first = Find(parent, frontierId[claim.Cells[0]]);
    for (std::size_t k = 1; k < claim.Cells.size(); ++k) {
      const int other = Find(parent, frontierId[claim.Cells[k]]);
      if (other != first) parent[other] = first;
    }
  }
  std::vector<int> groupOf(frontier.size(), -1);
  std::vector<TGroup> groups;
  std::vector<int> localIndex(frontier.size(), -1);
  for (std::size_t f = 0; f < frontier.size(); ++f) {
    const int root = Find(parent, static_cast<int>(f));
    if (groupOf[root] < 0) {
      groupOf[root] = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    TGroup& g = groups[groupOf[root]];
    localIndex[f] = static_cast<int>(g.Cells.size());
    g.Cells.push_back(frontier[f]);
  }
  for (const TClaim& claim : claims) {
    TGroup& g = groups[groupOf[Find(parent, frontierId[claim.Cells[0]])]];
    TConstraint con;
    con.Need = claim.Need;
    for (int j : claim.Cells) con.Cells.push_back(localIndex[frontierId[j]]);
    g.Constraints.push_back(std::move(con));
  }
  a.Groups = static_cast<int>(groups.size());

  bool allComplete = true;
  for (TGroup& g : groups) {
    TEnumerator e(g, budget);
    a.Nodes += e.Run();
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

  const int remaining = totalMines == cUNKNOWN_MINES ? -1 : totalMines - knownMines;
  if (remaining != -1 && (remaining < 0 || remaining > a.ClosedCells)) {
    a.Consistent = false;
    return a;
  }

  // Facts and chances of one group, given the weight of each of its mine counts (zero weight:
  // the count is impossible with the rest of the board).
  auto settleGroup = [&](const TGroup& g, const std::vector<double>& weight) {
    const int n = static_cast<int>(g.Cells.size());
    double total = 0.0;
    for (int k = 0; k <= n; ++k) total += static_cast<double>(g.Count[k]) * weight[k];
    for (int i = 0; i < n; ++i) {
      bool alwaysSafe = true, alwaysMine = true;
      double mines = 0.0;
      for (int k = 0; k <= n; ++k) {
        if (g.Count[k] == 0 || weight[k] == 0.0) continue;
        const std::uint64_t m = g.MineCount[static_cast<std::size_t>(k) * n + i];
        if (m != 0) alwaysSafe = false;
        if (m != g.Count[k]) alwaysMine = false;
        mines += static_cast<double>(m) * weight[k];
      }
      const int cell = g.Cells[i];
      a.MineChance[cell] = total > 0.0 ? mines / total : 0.0;
      a.Facts[cell] = alwaysSafe ? TCellFact::Safe : alwaysMine ? TCellFact::Mine : TCellFact::Unknown;
    }
  };

  // Groups that could not be enumerated: what single numbers prove, and a local estimate.
  auto settleIncomplete = [&](const TGroup& g) {
    for (int cell : g.Cells) {
      double worst = 0.0;
      for (const TConstraint& con : g.Constraints) {
        bool has = false;
        for (int i : con.Cells) has = has || g.Cells[i] == cell;
        if (!has) continue;
        const double share = static_cast<double>(con.Need) / con.Cells.size();
        worst = std::max(worst, share);
        if (con.Need == 0) a.Facts[cell] = TCellFact::Safe;
        if (con.Need == static_cast<int>(con.Cells.size())) a.Facts[cell] = TCellFact::Mine;
      }
      a.MineChance[cell] = a.Facts[cell] == TCellFact::Safe ? 0.0 : a.Facts[cell] == TCellFact::Mine ? 1.0 : worst;
    }
  };

  if (remaining == -1 || !a.Exact) {
    // No global count: every group on its own, each placement equally likely.
    double frontierMines = 0.0;
    for (const TGroup& g : groups) {
      if (!g.Complete) {
        settleIncomplete(g);
      } else {
        settleGroup(g, std::vector<double>(g.Cells.size() + 1, 1.0));
      }
      for (int cell : g.Cells) frontierMines += a.MineChance[cell];
    }
    // Cells away from the numbers: the mines left over spread evenly, or a typical density.
    double density = 0.2;
    if (remaining != -1 && interior > 0) {
      density = std::min(1.0, std::max(0.0, (remaining - frontierMines) / interior));
    }
    for (int cell : closed) {
      if (frontierId[cell] < 0) a.MineChance[cell] = density;
    }
    return a;
  }

  // The total count is known and every group was enumerated: weigh each group's mine count k by
  // the placements of the other groups and the ways to put the remaining mines on the interior.
  const int m = static_cast<int>(groups.size());
  std::vector<std::vector<double>> dist(m);
  std::vector<std::vector<char>> supp(m);
  double logScale = 0.0;  // the logarithm of what the normalisations below divided out
  for (int gi = 0; gi < m; ++gi) {
    const TGroup& g = groups[gi];
    double sum = 0.0;
    for (std::uint64_t v : g.Count) sum += static_cast<double>(v);
    logScale += std::log(sum);
    dist[gi].resize(g.Count.size());
    supp[gi].resize(g.Count.size());
    for (std::size_t k = 0; k < g.Count.size(); ++k) {
      dist[gi][k] = static_cast<double>(g.Count[k]) / sum;
      supp[gi][k] = g.Count[k] != 0;
    }
  }
  // prefix[i]: groups before i; suffix[i]: groups from i on.
  std::vector<std::vector<double>> prefix(m + 1), suffix(m + 1);
  std::vector<std::vector<char>> prefixSupp(m + 1), suffixSupp(m + 1);
  prefix[0] = {1.0};
  prefixSupp[0] = {1};
  for (int i = 0; i < m; ++i) {
    prefix[i + 1] = Convolve(prefix[i], dist[i]);
    prefixSupp[i + 1] = ConvolveSupport(prefixSupp[i], supp[i]);
  }
  suffix[m] = {1.0};
  suffixSupp[m] = {1};
  for (int i = m - 1; i >= 0; --i) {
    suffix[i] = Convolve(dist[i], suffix[i + 1]);
    suffixSupp[i] = ConvolveSupport(supp[i], suffixSupp[i + 1]);
  }
  const int maxFrontierMines = static_cast<int>(prefix[m].size()) - 1;

  // forced[j]: the closed cells that term j makes mines, all away from the numbers; forcedAt[i]:
  // the term from which the interior cell i is one. Without terms there is the one of forced[0] = 0.
  std::vector<int> forced = {0};
  std::unordered_map<int, int> forcedAt;
  if (moved) {
    int cell = NextInMoveOrder(a, moved->After, moved->Clicked);
    for (int j = 1; cell != 0 && j <= moved->Terms; ++j, cell = NextInMoveOrder(a, cell, moved->Clicked)) {
      if (IsNumberCode(code[cell])) break;  // open: no layout of the board has a mine there
      int f = forced.back();
      if (IsClosedCode(code[cell])) {
        if (frontierId[cell] >= 0) {
          *stop = cell;
          break;
        }
        forcedAt[cell] = j;
        ++f;
      }
      forced.push_back(f);
    }
    *counted = static_cast<int>(forced.size()) - 1;
  }
  const int terms = static_cast<int>(forced.size());
  // termWeight[j][s]: C(interior - forced[j], remaining - forced[j] - s), scaled by the largest of
  // all; interiorWeight[s]: their sum over the terms; 0 when impossible.
  std::vector<std::vector<double>> termWeight(terms, std::vector<double>(maxFrontierMines + 1, 0.0));
  std::vector<double> interiorWeight(maxFrontierMines + 1, 0.0);
  double maxLog = -1e300;
  auto termRest = [&](int j, int s) { return remaining - forced[j] - s; };
  for (int j = 0; j < terms; ++j) {
    for (int s = 0; s <= maxFrontierMines; ++s) {
      const int rest = termRest(j, s);
      if (rest >= 0 && rest <= interior - forced[j]) maxLog = std::max(maxLog, LogChoose(interior - forced[j], rest));
    }
  }
  bool anyTotal = false;
  double layouts = 0.0;
  for (int s = 0; s <= maxFrontierMines; ++s) {
    for (int j = 0; j < terms; ++j) {
      const int rest = termRest(j, s);
      if (rest < 0 || rest > interior - forced[j]) continue;
      termWeight[j][s] = std::exp(LogChoose(interior - forced[j], rest) - maxLog);
      interiorWeight[s] += termWeight[j][s];
    }
    if (interiorWeight[s] == 0.0) continue;
    if (prefixSupp[m][s]) anyTotal = true;
    layouts += prefix[m][s] * interiorWeight[s];
  }
  if (!anyTotal) {
    a.Consistent = false;
    return a;
  }
  a.HasLogLayouts = layouts > 0.0;
  a.LogLayouts = logScale + maxLog + std::log(layouts);

  for (int gi = 0; gi < m; ++gi) {
    const std::vector<double> others = Convolve(prefix[gi], suffix[gi + 1]);
    const std::vector<char> othersSupp = ConvolveSupport(prefixSupp[gi], suffixSupp[gi + 1]);
    const int n = static_cast<int>(groups[gi].Cells.size());
    std::vector<double> weight(n + 1, 0.0);
    for (int k = 0; k <= n; ++k) {
      double w = 0.0;
      bool possible = false;
      for (std::size_t t = 0; t < others.size(); ++t) {
        const int s = k + static_cast<int>(t);
        if (s > maxFrontierMines || interiorWeight[s] == 0.0 || !othersSupp[t]) continue;
        possible = true;
        w += others[t] * interiorWeight[s];
      }
      // A possible count keeps a weight above zero even where the doubles would underflow, so
      // that it still counts against a proof.
      weight[k] = possible ? std::max(w, 1e-300) : 0.0;
    }
    settleGroup(groups[gi], weight);
  }

  if (interior > 0) {
    // mines[t]: the weighted mines on an interior cell forced from term t on (terms: never).
    double z = 0.0;
    std::vector<double> mines(terms + 1, 0.0);
    bool alwaysSafe = true, alwaysMine = true;
    for (int s = 0; s <= maxFrontierMines; ++s) {
      if (!prefixSupp[m][s] || interiorWeight[s] == 0.0) continue;
      const int rest = remaining - s;
      z += prefix[m][s] * interiorWeight[s];
      for (int j = 0; j < terms; ++j) {
        const double w = prefix[m][s] * termWeight[j][s];
        if (w == 0.0) continue;
        // A cell forced from term t <= j is a mine here; any other holds its share of the rest.
        const int free = interior - forced[j];
        const double share = free > 0 ? static_cast<double>(termRest(j, s)) / free : 0.0;
        for (int t = 1; t <= j; ++t) mines[t] += w;
        for (int t = j + 1; t <= terms; ++t) mines[t] += w * share;
      }
      if (rest != 0) alwaysSafe = false;
      if (rest != interior) alwaysMine = false;
    }
    for (int cell : closed) {
      if (frontierId[cell] >= 0) continue;
      const auto at = forcedAt.find(cell);
      a.MineChance[cell] = z > 0.0 ? mines[at == forcedAt.end() ? terms : at->second] / z : 0.0;
      a.Facts[cell] = alwaysSafe ? TCellFact::Safe : alwaysMine ? TCellFact::Mine : TCellFact::Unknown;
    }
  }
  return a;
}

// The cell that follows index in the order in which the game looks for a free cell for a moved
// mine (row by row from the top-left, the clicked cell left out); 0 past the last cell.
int NextInMoveOrder(const TAnalysis& a, int index, int clicked) {
  do {
    int c = index % a.Stride + 1, r = index / a.Stride;
    if (c > a.Columns) {
      c = 1;
      ++r;
    }
    if (r > a.Rows) return 0;
    index = r * a.Stride + c;
  } while (index == clicked);
  return index;
}

// The analysis with the terms of moved (TMoveTerms) counted: those that make mines of cells away
// from the numbers by AnalyseLayouts, the rest, from the first that makes a mine next to a number
// on, as the analysis of the board with that mine and those before it written in.
TAnalysis AnalyseMoved(const TBoardMap& map, int totalMines, std::uint64_t budget, const TMoveTerms& moved) {
  int stop = 0, counted = 0;
  TAnalysis a = AnalyseLayouts(map, totalMines, budget, &moved, &stop, &counted);
  if (stop == 0 || !a.Consistent || !a.HasLogLayouts) return a;
  TBoardMap forced = map;
  for (int cell = moved.After; cell != stop;) {
    cell = NextInMoveOrder(a, cell, moved.Clicked);
    std::uint8_t& code = forced[cell / a.Stride][cell % a.Stride];
    if (IsClosedCode(code)) code = cCELL_FLAG;
  }
  const TAnalysis b = AnalyseMoved(forced, totalMines, budget, {moved.Clicked, stop, moved.Terms - counted - 1});
  a.Nodes += b.Nodes;
  if (!b.Consistent || !b.HasLogLayouts) return a;  // no layout has a mine on stop
  // Every term is a subset of the layouts of the board, so what is proved stays as it is; the
  // chances and the count are the sums of the terms.
  a.Exact = a.Exact && b.Exact;
  const double w = std::exp(b.LogLayouts - a.LogLayouts);
  for (std::size_t i = 0; i < a.MineChance.size(); ++i) {
    if (a.Facts[i] == TCellFact::NotClosed) continue;
    const double other = b.Facts[i] == TCellFact::NotClosed ? 1.0 : b.MineChance[i];
    a.MineChance[i] = (a.MineChance[i] + w * other) / (1.0 + w);
  }
  a.LogLayouts += std::log1p(w);
  return a;
}

}  // namespace

TAnalysis Analyse(const TBoardMap& map, int totalMines, std::uint64_t budget, TFirstClick first) {
  if (first.Col <= 0 || map.size() < 3 || map[0].size() < 3)
    return AnalyseLayouts(map, totalMines, budget, nullptr, nullptr, nullptr);
  const int stride = static_cast<int>(map[0].size());
  // The order starts after the cell before the top-left one.
  return AnalyseMoved(map, totalMines, budget, {first.Row * stride + first.Col, stride, cMOVED_MINE_TERMS});
}

namespace {

bool MineShown(const TBoardMap& map) {
  for (const auto& row : map) {
    for (std::uint8_t code : row) {
      if (code == cCELL_MINE) return true;
    }
  }
  return false;
}

// Every proved move, row by row: opens of proved-safe cells, flags of proved mines that are
// still plainly closed (a question mark would need two clicks to become a flag).
TDecision ProvedMoves(const TBoardMap& map, const TAnalysis& a) {
  TDecision d;
  d.Exact = a.Exact;
  d.Nodes = a.Nodes;
  for (int r = 1; r <= a.Rows; ++r) {
    for (int c = 1; c <= a.Columns; ++c) {
      const TCellFact fact = a.Fact(c, r);
      if (fact == TCellFact::Safe) d.Moves.push_back({TAction::Open, c, r});
      else if (fact == TCellFact::Mine && map[r][c] == cCELL_CLOSED) d.Moves.push_back({TAction::Flag, c, r});
    }
  }
  d.Outcome = d.Moves.empty() ? TOutcome::None : TOutcome::Proved;
  return d;
}

int ClosedAround(const TBoardMap& map, int col, int row) {
  int n = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      if ((dr || dc) && IsClosedCode(map[row + dr][col + dc])) ++n;
    }
  }
  return n;
}

// For each number v the closed cell (col, row) could show: the chance that it is safe and shows
// v (chance[v]), how many safe cells the board with v written in proves (proved[v]), and the
// safety of that board's safest undecided cell (nextSafe[v]). proved and nextSafe may be null.
// board is the map, changed only for the time of the call.
void RevealOutcomes(TBoardMap& board, int totalMines, TFirstClick first, const TAnalysis& a, int col, int row,
                    double* chance, int* proved, double* nextSafe = nullptr) {
  int flags = 0, closed = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      if (!dr && !dc) continue;
      const std::uint8_t code = board[row + dr][col + dc];
      flags += IsMineCode(code);
      closed += IsClosedCode(code);
    }
  }
  const std::uint8_t saved = board[row][col];
  for (int v = 0; v <= 8; ++v) {
    chance[v] = 0.0;
    if (proved) proved[v] = 0;
    if (nextSafe) nextSafe[v] = 0.0;
    if (v < flags || v > flags + closed) continue;
    board[row][col] = static_cast<std::uint8_t>(v);
    const TAnalysis b = Analyse(board, totalMines, cGROUP_NODE_BUDGET, first);
    if (!b.Consistent || !b.HasLogLayouts) continue;
    chance[v] = std::exp(b.LogLayouts - a.LogLayouts);
    if (!proved && !nextSafe) continue;
    int safeCells = 0;
    double best = 0.0;
    for (int r = 1; r <= b.Rows; ++r) {
      for (int c = 1; c <= b.Columns; ++c) {
        const TCellFact fact = b.Fact(c, r);
        safeCells += fact == TCellFact::Safe;
        if (fact == TCellFact::Unknown) best = std::max(best, 1.0 - b.Chance(c, r));
      }
    }
    if (proved) proved[v] = safeCells;
    if (nextSafe) nextSafe[v] = best;
  }
  board[row][col] = saved;
}

struct TGuess {
  int Cell = -1;  // map index
  double Safe = 0.0;
};

// The endgame: when few layouts of the whole board are left (at most cENDGAME_LAYOUTS), the
// guess is chosen by an exact search of the best play over them. Every layout is equally likely,
// or weighed 1 + k for a first click that moved a mine (TFirstClick). Opening a cell splits the
// layouts by what the cell would show (a mine, or its number); the value of a set of layouts is
// the weight of those that the best sequence of openings wins, the area that a 0 opens by itself
// being left out (so the value is a lower bound). The search gives up after cENDGAME_STATES sets
// of layouts, and the guess is then chosen as when more layouts are left.
constexpr int cENDGAME_LAYOUTS = 1024;
constexpr int cENDGAME_CLOSED = 64;
constexpr std::uint64_t cENDGAME_STATES = 30000;

// Bits set in w, without the library call that targets lacking a popcount instruction get.
inline int BitCount(std::uint64_t w) {
  w -= (w >> 1) & 0x5555555555555555ull;
  w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
  w = (w + (w >> 4)) & 0x0f0f0f0f0f0f0f0full;
  return static_cast<int>((w * 0x0101010101010101ull) >> 56);
}

// A set of the endgame's layouts, one bit each.
class TLayoutSet {
 public:
  void Add(std::size_t layout) { FWords[layout / 64] |= std::uint64_t{1} << (layout % 64); }
  TLayoutSet operator&(const TLayoutSet& other) const {
    TLayoutSet both;
    for (std::size_t i = 0; i < cWORDS; ++i) both.FWords[i] = FWords[i] & other.FWords[i];
    return both;
  }
  bool operator==(const TLayoutSet& other) const { return FWords == other.FWords; }
  bool Empty() const {
    return std::all_of(FWords.begin(), FWords.end(), [](std::uint64_t w) { return w == 0; });
  }
  int Count() const {
    int n = 0;
    for (std::uint64_t w : FWords) n += BitCount(w);
    return n;
  }
  // The size of the set's intersection with other.
  int CountIn(const TLayoutSet& other) const {
    int n = 0;
    for (std::size_t i = 0; i < cWORDS; ++i) n += BitCount(FWords[i] & other.FWords[i]);
    return n;
  }
  // The one layout of a set that holds one, else -1.
  int Single() const {
    int found = -1;
    for (std::size_t i = 0; i < cWORDS; ++i) {
      const std::uint64_t w = FWords[i];
      if (!w) continue;
      if (found >= 0 || (w & (w - 1))) return -1;
      int bit = 0;
      while (!(w >> bit & 1)) ++bit;
      found = static_cast<int>(i * 64) + bit;
    }
    return found;
  }
  std::size_t Hash() const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint64_t w : FWords) h = (h ^ w ^ (w >> 32)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

 private:
  static constexpr std::size_t cWORDS = (cENDGAME_LAYOUTS + 63) / 64;
  std::array<std::uint64_t, cWORDS> FWords{};
};

struct TLayoutSetHash {
  std::size_t operator()(const TLayoutSet& set) const { return set.Hash(); }
};

class TEndgame {
 public:
  // Lists the layouts; false when there are more than cENDGAME_LAYOUTS or none.
  bool Build(const TBoardMap& map, int totalMines, TFirstClick first, const TAnalysis& a) {
    const int stride = a.Stride;
    for (int r = 1; r <= a.Rows; ++r)
      for (int c = 1; c <= a.Columns; ++c)
        if (IsClosedCode(map[r][c])) Closed.push_back(r * stride + c);
    if (Closed.empty() || static_cast<int>(Closed.size()) > cENDGAME_CLOSED) return false;
    int known = 0;
    for (int r = 1; r <= a.Rows; ++r)
      for (int c = 1; c <= a.Columns; ++c) known += IsMineCode(map[r][c]);
    const int remaining = totalMines - known;
    if (remaining < 0) return false;
    Stride = stride;
    const int offsets[8] = {-stride - 1, -stride, -stride + 1, 1, stride + 1, stride, stride - 1, -1};
    // The numbers' claims on the closed cells, as in the analysis.
    std::vector<int> slot(stride * (a.Rows + 2), -1);
    for (std::size_t i = 0; i < Closed.size(); ++i) slot[Closed[i]] = static_cast<int>(i);
    CellClaims.assign(Closed.size(), {});
    for (int r = 1; r <= a.Rows; ++r) {
      for (int c = 1; c <= a.Columns; ++c) {
        const int i = r * stride + c;
        if (!IsNumberCode(map[r][c])) continue;
        int need = map[r][c], left = 0;
        for (int d : offsets) {
          const int j = i + d;
          if (IsMineCode(map[j / stride][j % stride])) --need;
          if (slot[i + d] >= 0) {
            CellClaims[slot[i + d]].push_back(static_cast<int>(Need.size()));
            ++left;
          }
        }
        Need.push_back(need);
        Left.push_back(left);
      }
    }
    Mine.assign(Closed.size(), 0);
    AllCells.resize(Closed.size());
    std::iota(AllCells.begin(), AllCells.end(), 0);
    if (!List(0, remaining) || Layouts.empty()) return false;
    // The weights: 1 + the mines that lead the move order of the first click.
    Weight.assign(Layouts.size(), 1.0);
    TotalWeight = static_cast<double>(Layouts.size());
    if (first.Col > 0) {
      const int clicked = first.Row * stride + first.Col;
      for (std::size_t l = 0; l < Layouts.size(); ++l) {
        int k = 0;
        for (int cell = NextInMoveOrder(a, stride, clicked); cell != 0 && k < cMOVED_MINE_TERMS;
             cell = NextInMoveOrder(a, cell, clicked)) {
          const std::uint8_t code = map[cell / stride][cell % stride];
          if (!(IsMineCode(code) || (slot[cell] >= 0 && Layouts[l][slot[cell]]))) break;
          ++k;
        }
        Weight[l] += k;
        TotalWeight += k;
      }
    }
    for (int k = 1; k <= cMOVED_MINE_TERMS; ++k) {
      TLayoutSet heavier;
      for (std::size_t l = 0; l < Layouts.size(); ++l)
        if (Weight[l] > k) heavier.Add(l);
      if (!heavier.Empty()) Heavier.push_back(heavier);
    }
    // What each closed cell shows in each layout: 9 for a mine, else its number.
    const int n = static_cast<int>(Closed.size());
    Masks.assign(static_cast<std::size_t>(n) * 10, TLayoutSet{});
    for (std::size_t l = 0; l < Layouts.size(); ++l) {
      const std::vector<char>& layout = Layouts[l];
      for (int k = 0; k < n; ++k) {
        int shows = 9;
        if (!layout[k]) {
          shows = 0;
          const int i = Closed[k];
          for (int d : offsets) {
            const int j = i + d;
            if (IsMineCode(map[j / stride][j % stride]) || (slot[j] >= 0 && layout[slot[j]])) ++shows;
          }
        }
        Masks[static_cast<std::size_t>(k) * 10 + shows].Add(l);
      }
    }
    return true;
  }

  // The cell (map index) whose opening wins the most weight (of equal ones the safest), and the
  // share of the weight it wins; -1 when the search ran out of states.
  int Best(const TAnalysis& a, double& share) {
    const TLayoutSet all = AllLayouts();
    int bestCell = -1;
    double best = -1.0;
    for (std::size_t k = 0; k < Closed.size(); ++k) {
      const double safe = SafeWeight(all, TotalWeight, static_cast<int>(k));
      if (safe < best - 1e-9) continue;
      const double v =
          Open(all, static_cast<int>(k), safe, best - 1e-9, AllCells.data(), static_cast<int>(AllCells.size()));
      if (States > cENDGAME_STATES) return -1;
      if (v > best + 1e-9 || (v > best - 1e-9 && a.MineChance[Closed[k]] < a.MineChance[bestCell] - 1e-12)) {
        best = v;
        bestCell = Closed[k];
      }
    }
    share = best / TotalWeight;
    return bestCell;
  }

  // The share of the weight won by opening the map cell now and playing on at best; -1 when it
  // is not closed or the search ran out of states.
  double WinShare(int cell) {
    const auto at = std::find(Closed.begin(), Closed.end(), cell);
    if (at == Closed.end()) return -1.0;
    const int k = static_cast<int>(at - Closed.begin());
    const TLayoutSet all = AllLayouts();
    const double won = Open(all, k, SafeWeight(all, TotalWeight, k), -1.0, AllCells.data(), static_cast<int>(AllCells.size()));
    return States > cENDGAME_STATES ? -1.0 : won / TotalWeight;
  }

 private:
  TLayoutSet AllLayouts() const {
    TLayoutSet all;
    for (std::size_t l = 0; l < Layouts.size(); ++l) all.Add(l);
    return all;
  }

  bool List(std::size_t k, int mines) {
    if (Layouts.size() > static_cast<std::size_t>(cENDGAME_LAYOUTS)) return false;
    if (k == Closed.size()) {
      if (mines == 0) Layouts.push_back(Mine);
      return true;
    }
    if (static_cast<int>(Closed.size() - k) < mines) return true;
    const std::vector<int>& claims = CellClaims[k];
    bool ok = true;
    for (int j : claims) ok = ok && Left[j] - 1 >= Need[j];
    if (ok) {
      for (int j : claims) --Left[j];
      const bool fine = List(k + 1, mines);
      for (int j : claims) ++Left[j];
      if (!fine) return false;
    }
    ok = mines > 0;
    for (int j : claims) ok = ok && Need[j] >= 1;
    if (ok) {
      for (int j : claims) --Left[j], --Need[j];
      Mine[k] = 1;
      const bool fine = List(k + 1, mines - 1);
      Mine[k] = 0;
      for (int j : claims) ++Left[j], ++Need[j];
      if (!fine) return false;
    }
    return true;
  }

  double WeightOf(const TLayoutSet& set) const {
    int w = set.Count();
    for (const TLayoutSet& heavier : Heavier) w += set.CountIn(heavier);
    return w;
  }

  // Weight of the layouts of set (of weight total) in which cell k is safe.
  double SafeWeight(const TLayoutSet& set, double total, int k) const {
    return total - WeightOf(set & Masks[static_cast<std::size_t>(k) * 10 + 9]);
  }

  // Weight of the layouts of set won when cell k is opened now and play goes on at its best; safe:
  // the weight of the layouts of set in which cell k is safe. The search may stop early once the
  // result cannot exceed floor, and then returns at most floor. cells: the cells (indexes into
  // Closed) that may still tell the layouts of set apart.
  double Open(const TLayoutSet& set, int k, double safe, double floor, const int* cells, int count) {
    const TLayoutSet* m = &Masks[static_cast<std::size_t>(k) * 10];
    double won = 0.0;
    double open = safe;  // weight of the parts not yet searched
    for (int v = 0; v <= 8 && won + open > floor; ++v) {
      const TLayoutSet part = set & m[v];
      if (part.Empty()) continue;
      open -= WeightOf(part);
      won += Value(part, cells, count);
    }
    return won;
  }

  // Weight of the layouts of set won by the best play. A cell can win at most the weight of the
  // layouts in which it is safe, so the cells are tried from the largest such bound down, and the
  // search stops at the first that cannot beat the best so far. A cell that tells nothing in a
  // set (a mine in all its layouts, or the same number in all) tells nothing in any part of it,
  // so only the others are handed down.
  double Value(const TLayoutSet& set, const int* cells, int count) {
    const int single = set.Single();
    if (single >= 0) return Weight[single];
    const auto hit = Memo.find(set);
    if (hit != Memo.end()) return hit->second;
    ++States;
    const double total = WeightOf(set);
    std::array<std::pair<double, int>, cENDGAME_CLOSED> order;
    int tried = 0;
    for (int i = 0; i < count; ++i) {
      const double bound = SafeWeight(set, total, cells[i]);
      if (bound > 1e-9) order[tried++] = {bound, cells[i]};
    }
    std::sort(order.begin(), order.begin() + tried,
              [](const std::pair<double, int>& x, const std::pair<double, int>& y) { return x.first > y.first; });
    std::array<int, cENDGAME_CLOSED> live;
    for (int i = 0; i < tried; ++i) live[i] = order[i].second;
    int alive = tried;
    double best = 0.0;
    const int size = set.Count();
    for (int i = 0; i < tried && States <= cENDGAME_STATES; ++i) {
      if (order[i].first <= best + 1e-9) break;
      const int k = order[i].second;
      const TLayoutSet* m = &Masks[static_cast<std::size_t>(k) * 10];
      bool same = false;
      for (int v = 0; v <= 8 && !same; ++v) same = set.CountIn(m[v]) == size;
      if (same) {
        alive = static_cast<int>(std::remove(live.begin(), live.begin() + alive, k) - live.begin());
        continue;
      }
      best = std::max(best, Open(set, k, order[i].first, best, live.data(), alive));
    }
    Memo[set] = best;
    return best;
  }

  std::vector<int> Closed;
  std::vector<int> AllCells;  // 0 .. Closed.size() - 1
  int Stride = 0;
  std::vector<std::vector<int>> CellClaims;
  std::vector<int> Need, Left;
  std::vector<char> Mine;
  std::vector<std::vector<char>> Layouts;
  std::vector<double> Weight;
  double TotalWeight = 0.0;
  std::vector<TLayoutSet> Heavier;  // [k - 1]: the layouts weighing more than k, while there are any
  std::vector<TLayoutSet> Masks;  // [cell * 10 + shows]: the layouts in which it shows that
  std::unordered_map<TLayoutSet, double, TLayoutSetHash> Memo;
  std::uint64_t States = 0;
};


// The guess. Candidates are the safest closed cells: the frontier cells whose mine chance is
// within cGUESS_WINDOW of the lowest, and a few cells away from the numbers (those with the
// fewest closed neighbours, which most often open an area). Each candidate is scored by the
// chance of surviving it and the guess after it: for every number v it could show, the board with
// v written in proves n safe cells and its safest undecided cell is safe with chance s; the
// outcome counts as 1 - (1 - s) * exp(-n). With nothing proved that is s, the next guess; every
// proved cell, once opened, may settle more, so the more cells an outcome proves, the closer to 1
// it counts. Equal scores go to the cell with fewer closed neighbours, then to the first in row
// order. A forced pair (ForcedPairCell) is guessed before all of these.
constexpr double cGUESS_WINDOW = 0.08;
constexpr int cMAX_FRONTIER_CANDIDATES = 10;
constexpr int cMAX_INTERIOR_CANDIDATES = 2;

// A forced pair: two closed cells A and B with exactly one mine between them (a number whose only
// undecided closed neighbours they are, needing one more mine), whose other neighbours that are
// numbers or undecided closed cells are the same. Swapping A and B then changes nothing that is
// shown or could ever be shown, so no later opening tells them apart: the guess is unavoidable,
// and taking it first can only help, since the number it shows may settle other cells. Returns
// the safer cell of the first such pair in row order, or -1.
int ForcedPairCell(const TBoardMap& map, const TAnalysis& a) {
  const int stride = a.Stride;
  auto undecided = [&](int r, int c) {
    return IsClosedCode(map[r][c]) && a.Facts[r * stride + c] == TCellFact::Unknown;
  };
  // Numbers and undecided closed cells around (r, c), other than the cell skip, as map indexes.
  auto around = [&](int r, int c, int skip, int* out) {
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const int j = (r + dr) * stride + c + dc;
        if ((!dr && !dc) || j == skip) continue;
        if (IsNumberCode(map[r + dr][c + dc]) || undecided(r + dr, c + dc)) out[n++] = j;
      }
    return n;
  };
  for (int r = 1; r <= a.Rows; ++r) {
    for (int c = 1; c <= a.Columns; ++c) {
      if (!IsNumberCode(map[r][c])) continue;
      int need = map[r][c], cells[2], count = 0;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          if (!dr && !dc) continue;
          const int rr = r + dr, cc = c + dc;
          if (IsMineCode(map[rr][cc]) || (IsClosedCode(map[rr][cc]) && a.Facts[rr * stride + cc] == TCellFact::Mine))
            --need;
          else if (undecided(rr, cc) && count++ < 2) cells[count - 1] = rr * stride + cc;
        }
      if (need != 1 || count != 2) continue;
      int first[8], second[8];
      const int n1 = around(cells[0] / stride, cells[0] % stride, cells[1], first);
      const int n2 = around(cells[1] / stride, cells[1] % stride, cells[0], second);
      bool same = n1 == n2;
      for (int k = 0; k < n1 && same; ++k) same = std::find(second, second + n2, first[k]) != second + n2;
      if (!same) continue;
      return a.MineChance[cells[1]] < a.MineChance[cells[0]] ? cells[1] : cells[0];
    }
  }
  return -1;
}

TGuess ChooseGuess(const TBoardMap& map, int totalMines, TFirstClick first, const TAnalysis& a) {
  struct TCandidate {
    int Cell;
    double Mine;
    int Closed;
    bool Interior;
  };
  std::vector<TCandidate> all;
  double lowest = 2.0;
  for (int r = 1; r <= a.Rows; ++r) {
    for (int c = 1; c <= a.Columns; ++c) {
      const int i = r * a.Stride + c;
      if (a.Facts[i] != TCellFact::Unknown) continue;
      bool nearNumber = false;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) nearNumber = nearNumber || IsNumberCode(map[r + dr][c + dc]);
      all.push_back({i, a.MineChance[i], ClosedAround(map, c, r), !nearNumber});
      lowest = std::min(lowest, a.MineChance[i]);
    }
  }
  TGuess guess;
  if (all.empty()) return guess;
  // Safest first, then fewer closed neighbours, then row order (the index).
  std::stable_sort(all.begin(), all.end(), [](const TCandidate& x, const TCandidate& y) {
    if (std::fabs(x.Mine - y.Mine) > 1e-9) return x.Mine < y.Mine;
    return x.Closed < y.Closed;
  });
  std::vector<TCandidate> picked;
  int frontier = 0, interior = 0;
  for (const TCandidate& c : all) {
    if (c.Mine > lowest + cGUESS_WINDOW) break;
    if (c.Interior ? interior++ >= cMAX_INTERIOR_CANDIDATES : frontier++ >= cMAX_FRONTIER_CANDIDATES) continue;
    picked.push_back(c);
  }
  guess.Cell = all[0].Cell;
  guess.Safe = 1.0 - all[0].Mine;
  if (a.HasLogLayouts && a.LogLayouts <= std::log(static_cast<double>(cENDGAME_LAYOUTS)) + 1e-9) {
    TEndgame endgame;
    double share = 0.0;
    if (endgame.Build(map, totalMines, first, a)) {
      const int cell = endgame.Best(a, share);
      if (cell >= 0) {
        guess.Cell = cell;
        guess.Safe = 1.0 - a.MineChance[cell];
        return guess;
      }
    }
  }
  const int pair = ForcedPairCell(map, a);
  if (pair >= 0) {
    guess.Cell = pair;
    guess.Safe = 1.0 - a.MineChance[pair];
    return guess;
  }
  if (picked.size() <= 1 || !a.HasLogLayouts) return guess;

  TBoardMap board = map;
  double bestScore = -1.0;
  int bestClosed = 9;
  for (const TCandidate& c : picked) {
    double chance[9];
    int proved[9];
    double nextSafe[9];
    RevealOutcomes(board, totalMines, first, a, c.Cell % a.Stride, c.Cell / a.Stride, chance, proved, nextSafe);
    double score = 0.0;
    for (int v = 0; v <= 8; ++v) score += chance[v] * (1.0 - (1.0 - nextSafe[v]) * std::exp(-proved[v]));
    if (score > bestScore + 1e-12 || (score > bestScore - 1e-12 && c.Closed < bestClosed)) {
      bestScore = score;
      bestClosed = c.Closed;
      guess.Cell = c.Cell;
      guess.Safe = 1.0 - c.Mine;
    }
  }
  return guess;
}

// The moves that the board proves. False when there is nothing to analyse (a mine shows) or the
// board fits no placement; d then says which.
bool AnalyseAndProve(const TBoardMap& map, int totalMines, TFirstClick first, TAnalysis& a, TDecision& d) {
  d = TDecision{};
  if (MineShown(map)) return false;
  a = Analyse(map, totalMines, cGROUP_NODE_BUDGET, first);
  if (!a.Consistent) {
    d.Outcome = TOutcome::Inconsistent;
    return false;
  }
  d = ProvedMoves(map, a);
  return true;
}

}  // namespace

TDecision SolveLogic(const TBoardMap& map, int totalMines) {
  TAnalysis a;
  TDecision d;
  AnalyseAndProve(map, totalMines, {}, a, d);
  return d;
}

TDecision SolveFull(const TBoardMap& map, int totalMines, TFirstClick first) {
  TAnalysis a;
  TDecision d;
  if (!AnalyseAndProve(map, totalMines, first, a, d)) return d;
  if (d.Outcome == TOutcome::Proved) {
    // Opens first: a proved open can only help; flags do not change what is proved.
    return d;
  }
  if (a.ClosedCells == 0) return d;
  const TGuess g = ChooseGuess(map, totalMines, first, a);
  if (g.Cell < 0) return d;
  d.Outcome = TOutcome::Guess;
  d.Moves = {{TAction::Open, g.Cell % a.Stride, g.Cell / a.Stride}};
  d.SafeChance = g.Safe;
  return d;
}

double EndgameWinChance(const TBoardMap& map, int totalMines, int col, int row, TFirstClick first) {
  const TAnalysis a = Analyse(map, totalMines, cGROUP_NODE_BUDGET, first);
  if (!a.Consistent || !a.HasLogLayouts || MineShown(map)) return -1.0;
  TEndgame endgame;
  if (!endgame.Build(map, totalMines, first, a)) return -1.0;
  return endgame.WinShare(row * a.Stride + col);
}

std::vector<double> RevealChances(const TBoardMap& map, int totalMines, int col, int row, TFirstClick first) {
  std::vector<double> chances(9, 0.0);
  const TAnalysis a = Analyse(map, totalMines, cGROUP_NODE_BUDGET, first);
  if (!a.Consistent || !a.HasLogLayouts || !IsClosedCode(map[row][col])) return chances;
  TBoardMap board = map;
  RevealOutcomes(board, totalMines, first, a, col, row, chances.data(), nullptr);
  return chances;
}

}  // namespace solver
