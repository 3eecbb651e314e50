#include "solver/guess.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solver/endgame.h"

namespace solver {

namespace {

// The guess. Candidates are the safest closed cells: the frontier cells at least
// cGUESS_SAFETY_SHARE times as safe as the safest cell, and a few cells away from the numbers
// (those with the fewest closed neighbours, which most often open an area). Each candidate is
// scored by the sum of its outcomes' worth (RevealWorth), each weighed by its chance: the chance
// of surviving it and the guess after it, raised by what the outcomes prove (an outcome that
// proves one cell is worth what that cell's own opening is worth). Equal scores go to
// the cell with fewer closed neighbours, then to the first in row order. A candidate that, if
// safe, can show only one number tells nothing when opened (a "dead" cell): while another
// candidate can tell something, it is left for later, when what the others show may have
// settled it. A cell that may be part of a 50/50 no opening will resolve has its latent 50/50
// share (LatentFiftyShares) added to its score. The best and the best few of those about as
// safe as it are then looked at once more, two openings ahead (the second look, below). A forced
// pair (ForcedPairCell) is guessed before all of these.
constexpr double cGUESS_SAFETY_SHARE = 0.9;
constexpr int cMAX_FRONTIER_CANDIDATES = 30;
constexpr int cMAX_INTERIOR_CANDIDATES = 2;

// The second look: the best candidates are looked at two openings ahead. An outcome that proves
// nothing is then worth the best score of the guess after it, over that guess's first
// cSECOND_LOOK_NEXT candidates, in place of the blend of its two safest cells: the candidates
// looked at are about as safe as each other, and which one is taken decides how good the next
// guess will be. It first looked only in the opening, while at most 40 numbers were shown; looking
// on every guess won about one game in 4,500 more on Expert, at 1.6 times the mean time per game,
// the slowest game of 10^6 taking 26 to 44 s in place of 7 to 13. Outcomes less likely than
// cSECOND_LOOK_MIN_CHANCE keep the blend. Besides the first look's best, its
// cSECOND_LOOK_RIVALS runners-up (by the first look) are looked at again, of the candidates at
// most cSECOND_LOOK_SLACK more likely to be a mine than the best: an outcome that proves a cell
// keeps its worth of 1 while one that proves nothing is marked down to the guess after it, so
// the second look leans to cells whose outcomes prove something, and let loose on a far less safe
// cell it pays for that lean with safety now (on the XP rule's top-left corner, with no bound,
// it took the cell beside the first click over the far corner, about 0.03 less safe, and
// lost games by it). Three runners-up within 0.03 won more than one within 0.01, but not where a
// mine moved from under the first click is weighed (the XP rule): there the cells of the first
// click's corner are weighed unevenly, the wider contest came out level or worse at both corners,
// and the second look keeps one runner-up within 0.01 (cSECOND_LOOK_RIVALS_MOVED and
// cSECOND_LOOK_SLACK_MOVED).
constexpr int cSECOND_LOOK_NEXT = 6;
constexpr double cSECOND_LOOK_MIN_CHANCE = 0.02;
constexpr int cSECOND_LOOK_RIVALS = 3;
constexpr double cSECOND_LOOK_SLACK = 0.03;
constexpr int cSECOND_LOOK_RIVALS_MOVED = 1;
constexpr double cSECOND_LOOK_SLACK_MOVED = 0.01;

// The region step: when the guess falls in a region of at least cREGION_MIN_CELLS undecided cells
// that no number links to an undecided cell outside it, the region is played on its own by the
// endgame's exact search, its counts of mines weighed as the rest of the board allows, each
// weight a whole number of at most cREGION_WEIGHT. The look-ahead still decides when the region
// is played: a region left for last may be settled by the count of mines. Two cells are a pair
// the forced-pair and latent 50/50 steps know already.
constexpr int cREGION_MIN_CELLS = 3;
constexpr double cREGION_WEIGHT = 2000.0;
static_assert(cENDGAME_LAYOUTS * cREGION_WEIGHT < (1 << 24), "a float holds every value of a region exactly");

// Whether the cell (col, row) of board, analysed as a, has a closed neighbour that a leaves
// undecided: without one, the number it shows is known already.
bool HasUndecidedNeighbour(const TBoardMap& board, const TAnalysis& a, int col, int row) {
  for (const TPoint& d : cNEIGHBOUR_OFFSETS) {
    const int c = col + d.X, r = row + d.Y;
    if (IsClosedCode(board[r][c]) && a.Fact(c, r) == TCellFact::Unknown) return true;
  }
  return false;
}

// Whether a cell, if safe, can show only one number.
bool TellsNothing(const std::array<TReveal, 9>& outcomes) {
  return std::count_if(outcomes.begin(), outcomes.end(), [](const TReveal& o) { return o.Chance > 0.0; }) <= 1;
}

int ClosedAround(const TBoardConstraints& board, int cell) {
  int n = 0;
  for (int d : NeighbourSteps(board.Stride)) n += IsClosedCode(board.Codes[cell + d]);
  return n;
}

// A closed cell the guess may take.
struct TCandidate {
  int Cell;       // map index
  double Mine;    // its mine chance
  int Closed;     // closed cells around it
  bool Interior;  // no number around it
};

// Every undecided closed cell, safest first, then fewer closed neighbours, then row order.
std::vector<TCandidate> RankedCells(const TBoardConstraints& b, const TAnalysis& a) {
  const std::array<int, 8> steps = NeighbourSteps(b.Stride);
  std::vector<TCandidate> all;
  for (int r = 1; r <= a.Rows; ++r) {
    for (int c = 1; c <= a.Columns; ++c) {
      const int i = r * a.Stride + c;
      if (a.Facts[i] != TCellFact::Unknown) continue;
      bool nearNumber = false;
      for (int d : steps) nearNumber = nearNumber || IsNumberCode(b.Codes[i + d]);
      all.push_back({i, a.MineChance[i], ClosedAround(b, i), !nearNumber});
    }
  }
  std::stable_sort(all.begin(), all.end(), [](const TCandidate& x, const TCandidate& y) {
    if (std::fabs(x.Mine - y.Mine) > 1e-9) return x.Mine < y.Mine;
    return x.Closed < y.Closed;
  });
  return all;
}

// The look-ahead's candidates among the ranked cells: those at least cGUESS_SAFETY_SHARE times as
// safe as the safest, at most cMAX_FRONTIER_CANDIDATES next to numbers and
// cMAX_INTERIOR_CANDIDATES away from them.
std::vector<TCandidate> LookAheadCandidates(const std::vector<TCandidate>& ranked) {
  double lowest = 2.0;
  for (const TCandidate& c : ranked) lowest = std::min(lowest, c.Mine);
  const double highest = 1.0 - (1.0 - lowest) * cGUESS_SAFETY_SHARE;  // the highest mine chance taken
  std::vector<TCandidate> picked;
  int frontier = 0, interior = 0;
  for (const TCandidate& c : ranked) {
    if (c.Mine > highest + 1e-9) break;  // a cell on the edge belongs in
    if (c.Interior ? interior++ >= cMAX_INTERIOR_CANDIDATES : frontier++ >= cMAX_FRONTIER_CANDIDATES) continue;
    picked.push_back(c);
  }
  return picked;
}

// Whether few enough layouts are left for the endgame search.
bool FewLayoutsLeft(const TAnalysis& a) {
  return a.HasLogLayouts && a.LogLayouts <= std::log(static_cast<double>(cENDGAME_LAYOUTS)) + 1e-9;
}

// A candidate's score: the worth of its outcomes, each weighed by its chance (a mine counts 0).
double LookAheadScore(const std::array<TReveal, 9>& outcomes) {
  double score = 0.0;
  for (const TReveal& o : outcomes) score += o.Chance * RevealWorth(o);
  return score;
}

// The best look-ahead score of a guess on map (analysed as a) over its first
// cSECOND_LOOK_NEXT candidates; -1 when no closed cell is undecided.
double NextGuessScore(const TBoardMap& map, int totalMines, TFirstClick first, const TAnalysis& a) {
  const std::vector<TCandidate> ranked = RankedCells(BuildConstraints(map), a);
  if (ranked.empty()) return -1.0;
  std::vector<TCandidate> picked = LookAheadCandidates(ranked);
  if (picked.size() > static_cast<std::size_t>(cSECOND_LOOK_NEXT)) picked.resize(cSECOND_LOOK_NEXT);
  TBoardMap board = map;
  double best = -1.0;
  for (const TCandidate& c : picked)
    best = std::max(best, LookAheadScore(RevealOutcomes(board, totalMines, first, a, c.Cell % a.Stride,
                                                        c.Cell / a.Stride, true)));
  return best;
}

// The score of the candidate (col, row) with the outcomes of the first look, each outcome that
// proves nothing, leaves an undecided cell and has a chance of at least cSECOND_LOOK_MIN_CHANCE
// being worth the next guess's score (NextGuessScore), at most 1. board is map, changed only for
// the time of the call.
double SecondLookScore(TBoardMap& board, int totalMines, TFirstClick first, int col, int row,
                       const std::array<TReveal, 9>& outcomes) {
  const std::uint8_t saved = board[row][col];
  double score = 0.0;
  for (int v = 0; v <= 8; ++v) {
    const TReveal& o = outcomes[v];
    if (o.Chance <= 0.0) continue;
    double worth = RevealWorth(o);
    if (o.Proved == 0 && o.Undecided > 0 && o.Chance >= cSECOND_LOOK_MIN_CHANCE) {
      board[row][col] = static_cast<std::uint8_t>(v);
      const TAnalysis next = Analyse(board, totalMines, cGROUP_NODE_BUDGET, first);
      if (next.Consistent && next.HasLogLayouts) {
        const double best = NextGuessScore(board, totalMines, first, next);
        if (best >= 0.0) worth = std::min(1.0, best);
      }
      board[row][col] = saved;
    }
    score += o.Chance * worth;
  }
  return score;
}

// The best-scored of the candidates (at least two), looked at one opening ahead; a dead one is
// passed over while another can tell something. Equal scores go to fewer closed neighbours, then
// to the earlier candidate. The best and its runners-up (of those about as safe as the best) are
// then scored again by SecondLookScore, and a runner-up is taken only if it then scores higher
// than the best and the runners-up before it.
TGuess BestLookAhead(const TBoardMap& map, int totalMines, TFirstClick first, const TAnalysis& a,
                     const std::vector<TCandidate>& picked) {
  TBoardMap board = map;
  std::vector<std::array<TReveal, 9>> outcomes;
  std::vector<char> dead;
  for (const TCandidate& c : picked) {
    outcomes.push_back(RevealOutcomes(board, totalMines, first, a, c.Cell % a.Stride, c.Cell / a.Stride, true));
    dead.push_back(TellsNothing(outcomes.back()));
  }
  const bool anyTells = std::find(dead.begin(), dead.end(), 0) != dead.end();
  std::vector<char> wanted(a.MineChance.size(), 0);
  for (const TCandidate& c : picked) wanted[c.Cell] = 1;
  const std::vector<double> latent = LatentFiftyShares(map, totalMines, first, a, &wanted);
  // The first look: the best candidate by score, then fewer closed neighbours.
  std::vector<double> scores(picked.size(), -1.0);
  auto better = [&](std::size_t k, int than) {
    return than < 0 || scores[k] > scores[than] + 1e-12 ||
           (scores[k] > scores[than] - 1e-12 && picked[k].Closed < picked[than].Closed);
  };
  int best = -1;
  for (std::size_t k = 0; k < picked.size(); ++k) {
    if (anyTells && dead[k]) continue;
    scores[k] = LookAheadScore(outcomes[k]) + cLATENT_FIFTY_WEIGHT * latent[picked[k].Cell];
    if (better(k, best)) best = static_cast<int>(k);
  }
  // The runners-up, best first by the first look.
  const bool moved = first.Known();
  const double slack = moved ? cSECOND_LOOK_SLACK_MOVED : cSECOND_LOOK_SLACK;
  const std::size_t most = moved ? cSECOND_LOOK_RIVALS_MOVED : cSECOND_LOOK_RIVALS;
  std::vector<int> rivals;
  for (std::size_t k = 0; k < picked.size(); ++k) {
    if (scores[k] < 0.0 || static_cast<int>(k) == best) continue;
    if (picked[k].Mine <= picked[best].Mine + slack + 1e-9) rivals.push_back(static_cast<int>(k));
  }
  std::stable_sort(rivals.begin(), rivals.end(), [&](int x, int y) { return better(x, y); });
  if (rivals.size() > most) rivals.resize(most);
  auto second = [&](int k) {
    const int cell = picked[k].Cell;
    return SecondLookScore(board, totalMines, first, cell % a.Stride, cell / a.Stride, outcomes[k]) +
           cLATENT_FIFTY_WEIGHT * latent[cell];
  };
  if (!rivals.empty()) {
    double top = second(best);
    for (int k : rivals) {
      const double score = second(k);
      if (score > top + 1e-12) top = score, best = k;
    }
  }
  const TCandidate& c = picked[best];
  return {c.Cell, 1.0 - c.Mine, TGuessKind::LookAhead};
}

// The region of the undecided cell start: the undecided cells joined to it through neighbours
// and through numbers that name them both, in row order; empty when it has more than
// cENDGAME_CLOSED cells.
std::vector<int> RegionOf(const TBoardMap& map, const TAnalysis& a, int start) {
  auto undecided = [&](int k) {
    const int r = k / a.Stride, c = k % a.Stride;
    return r >= 1 && r <= a.Rows && c >= 1 && c <= a.Columns && a.Facts[k] == TCellFact::Unknown;
  };
  const std::array<int, 8> steps = NeighbourSteps(a.Stride);
  std::vector<char> seen(a.Facts.size(), 0);
  std::vector<int> cells, stack{start};
  seen[start] = 1;
  auto reach = [&](int k) {
    if (undecided(k) && !seen[k]) {
      seen[k] = 1;
      stack.push_back(k);
    }
  };
  while (!stack.empty()) {
    const int j = stack.back();
    stack.pop_back();
    cells.push_back(j);
    if (cells.size() > static_cast<std::size_t>(cENDGAME_CLOSED)) return {};
    for (int d : steps) {
      const int k = j + d;
      reach(k);
      if (IsNumberCode(map[k / a.Stride][k % a.Stride]))
        for (int e : steps) reach(k + e);
    }
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

// The best cell of the isolated region of the undecided cell (RegionBestCell), when that region
// has at least cREGION_MIN_CELLS cells and is not every undecided cell; -1 otherwise, or when the
// search does not end. The rest of the board weighs each count of mines in the region by the
// ways its own undecided cells hold the mines left, as if no number named them; the weight of a
// first click that moved a mine (TFirstClick) is left out.
int IsolatedRegionCell(const TBoardMap& map, int totalMines, const TAnalysis& a, int cell) {
  if (!a.HasLogLayouts) return -1;
  const std::vector<int> region = RegionOf(map, a, cell);
  const int n = static_cast<int>(region.size());
  if (n < cREGION_MIN_CELLS) return -1;
  TBoardMap flagged = map;  // the mines the analysis proves, flagged, so that no number names them
  int undecided = 0;
  for (int r = 1; r <= a.Rows; ++r) {
    for (int c = 1; c <= a.Columns; ++c) {
      if (a.Fact(c, r) == TCellFact::Mine) flagged[r][c] = cCELL_FLAG;
      undecided += a.Fact(c, r) == TCellFact::Unknown;
    }
  }
  if (n >= undecided) return -1;
  const TBoardConstraints b = BuildConstraints(flagged);
  const int rest = undecided - n, left = totalMines - b.KnownMines;
  constexpr double cNONE = -std::numeric_limits<double>::infinity();  // a count the rest cannot take
  std::vector<double> logWays(n + 1, cNONE);
  double top = cNONE;
  for (int k = 0; k <= n; ++k) {
    const int m = left - k;
    if (m < 0 || m > rest) continue;
    logWays[k] = std::lgamma(rest + 1.0) - std::lgamma(m + 1.0) - std::lgamma(rest - m + 1.0);
    top = std::max(top, logWays[k]);
  }
  if (top == cNONE) return -1;
  // whole weights, at most cREGION_WEIGHT each: a count of mines whose weight rounds to 0 is
  // left out
  std::vector<int> weight(n + 1);
  for (int k = 0; k <= n; ++k) weight[k] = static_cast<int>(std::lround(cREGION_WEIGHT * std::exp(logWays[k] - top)));
  return RegionBestCell(b, region, weight, a);
}

// RevealOutcomes; with openProved, an outcome that proves one cell has that cell's own outcomes
// looked at, one level down (OpenedWorth).
std::array<TReveal, 9> OutcomesOf(TBoardMap& board, int totalMines, TFirstClick first, const TAnalysis& a, int col,
                                  int row, bool lookAhead, bool openProved) {
  int flags = 0, closed = 0;
  for (const TPoint& d : cNEIGHBOUR_OFFSETS) {
    const std::uint8_t code = board[row + d.Y][col + d.X];
    flags += IsMineCode(code);
    closed += IsClosedCode(code);
  }
  std::array<TReveal, 9> outcomes{};
  const std::uint8_t saved = board[row][col];
  for (int v = 0; v <= 8; ++v) {
    if (v < flags || v > flags + closed) continue;
    board[row][col] = static_cast<std::uint8_t>(v);
    const TAnalysis b = Analyse(board, totalMines, cGROUP_NODE_BUDGET, first);
    if (!b.Consistent || !b.HasLogLayouts) continue;
    TReveal& out = outcomes[v];
    out.Chance = std::exp(b.LogLayouts - a.LogLayouts);
    if (!lookAhead) continue;
    TPoint proved{-1, -1};  // the first proved cell that can tell something, in row order
    for (int r = 1; r <= b.Rows; ++r) {
      for (int c = 1; c <= b.Columns; ++c) {
        const TCellFact fact = b.Fact(c, r);
        if (fact == TCellFact::Safe && HasUndecidedNeighbour(board, b, c, r)) {
          if (out.Proved++ == 0) proved = {c, r};
        }
        if (fact != TCellFact::Unknown) continue;
        ++out.Undecided;
        const double safe = 1.0 - b.Chance(c, r);
        if (safe > out.NextSafe + 1e-12) {
          out.SecondSafe = out.NextSafe;
          out.NextSafe = safe;
        } else {
          out.SecondSafe = std::max(out.SecondSafe, safe);
        }
      }
    }
    if (openProved && out.Proved == 1) {
      const std::array<TReveal, 9> next = OutcomesOf(board, totalMines, first, b, proved.X, proved.Y, true, false);
      double chance = 0.0, worth = 0.0;
      for (const TReveal& o : next) chance += o.Chance, worth += o.Chance * RevealWorth(o);
      if (chance > 0.0) out.OpenedWorth = worth / chance;
    }
  }
  board[row][col] = saved;
  return outcomes;
}

}  // namespace

std::array<TReveal, 9> RevealOutcomes(TBoardMap& board, int totalMines, TFirstClick first, const TAnalysis& a, int col,
                                      int row, bool lookAhead) {
  return OutcomesOf(board, totalMines, first, a, col, row, lookAhead, lookAhead);
}

double RevealWorth(const TReveal& outcome) {
  if (outcome.Proved >= 2 || (outcome.Proved == 0 && outcome.Undecided == 0)) return 1.0;
  if (outcome.Proved == 1)
    return outcome.OpenedWorth >= 0.0 ? outcome.OpenedWorth
                                      : (1.0 - cSECOND_SAFE_SHARE) + cSECOND_SAFE_SHARE * outcome.NextSafe;
  if (outcome.Undecided < 2) return outcome.NextSafe;
  return (1.0 - cSECOND_SAFE_SHARE) * outcome.NextSafe + cSECOND_SAFE_SHARE * outcome.SecondSafe;
}

std::vector<double> LatentFiftyShares(const TBoardMap& map, int totalMines, TFirstClick first, const TAnalysis& a,
                                      const std::vector<char>* wanted) {
  std::vector<double> pairs(a.MineChance.size(), 0.0);
  if (!a.HasLogLayouts) return pairs;
  const int cols = a.Columns, rows = a.Rows, stride = a.Stride;
  auto onBoard = [&](int c, int r) { return c >= 1 && c <= cols && r >= 1 && r <= rows; };
  auto undecided = [&](int c, int r) {
    return onBoard(c, r) && IsClosedCode(map[r][c]) && a.Facts[r * stride + c] == TCellFact::Unknown;
  };
  auto anyWanted = [&](const std::vector<int>& cells) {
    if (!wanted) return true;
    for (int i : cells)
      if ((*wanted)[i]) return true;
    return false;
  };
  // The walls' undecided cells, which must be mines for the 50/50 to close; false when a wall can
  // show a number (open, or proved safe). Walls off the board or known to be mines need nothing.
  auto closers = [&](const std::vector<TPoint>& walls, std::vector<int>& missing) {
    for (const TPoint& w : walls) {
      if (!onBoard(w.X, w.Y)) continue;
      const std::uint8_t code = map[w.Y][w.X];
      if (IsMineCode(code)) continue;
      if (!IsClosedCode(code)) return false;
      const int i = w.Y * stride + w.X;
      if (a.Facts[i] == TCellFact::Mine) continue;
      if (a.Facts[i] == TCellFact::Safe) return false;
      missing.push_back(i);
    }
    return true;
  };
  // The share of the layouts in which every cell of mines is a mine: the board with them
  // flagged, counted against the board as it is.
  TBoardMap board = map;
  auto shareWith = [&](const std::vector<int>& mines) {
    for (int i : mines) board[i / stride][i % stride] = cCELL_FLAG;
    const TAnalysis b = Analyse(board, totalMines, cGROUP_NODE_BUDGET, first);
    for (int i : mines) board[i / stride][i % stride] = map[i / stride][i % stride];
    return b.Consistent && b.HasLogLayouts ? std::exp(b.LogLayouts - a.LogLayouts) : 0.0;
  };
  for (int vertical = 0; vertical <= 1; ++vertical) {
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= cols; ++c) {
        const int c2 = vertical ? c : c + 1, r2 = vertical ? r + 1 : r;
        if (!undecided(c, r) || !undecided(c2, r2)) continue;
        std::vector<TPoint> walls;
        for (int d = -1; d <= 1; ++d) {
          if (vertical) walls.insert(walls.end(), {{c + d, r - 1}, {c + d, r + 2}});
          else walls.insert(walls.end(), {{c - 1, r + d}, {c + 2, r + d}});
        }
        std::vector<int> missing;
        if (!closers(walls, missing) || missing.size() > static_cast<std::size_t>(cLATENT_PAIR_OPEN_WALLS)) continue;
        std::vector<int> mines = missing;
        mines.push_back(r * stride + c);
        if (!anyWanted(mines) && !anyWanted({r2 * stride + c2})) continue;
        const double firstMine = shareWith(mines);
        mines.push_back(r2 * stride + c2);
        const double tally = firstMine - shareWith(mines);
        if (tally <= 0.0) continue;
        pairs[r * stride + c] += tally;
        pairs[r2 * stride + c2] += tally;
        for (int i : missing) pairs[i] += tally;
      }
    }
  }
  std::vector<double> boxes(pairs.size(), 0.0);
  for (int r = 1; r < rows; ++r) {
    for (int c = 1; c < cols; ++c) {
      if (!undecided(c, r) || !undecided(c + 1, r) || !undecided(c, r + 1) || !undecided(c + 1, r + 1)) continue;
      std::vector<int> missing;
      if (!closers({{c - 1, r - 1}, {c + 2, r - 1}, {c - 1, r + 2}, {c + 2, r + 2}}, missing) || !missing.empty())
        continue;
      const int m1 = r * stride + c, m2 = (r + 1) * stride + c + 1, s1 = r * stride + c + 1, s2 = (r + 1) * stride + c;
      if (!anyWanted({m1, m2, s1, s2})) continue;
      // mines on m1 and m2 and on neither s1 nor s2, by inclusion and exclusion
      const double tally =
          shareWith({m1, m2}) - shareWith({m1, m2, s1}) - shareWith({m1, m2, s2}) + shareWith({m1, m2, s1, s2});
      if (tally <= 1e-12) continue;
      for (int i : {m1, m2, s1, s2}) boxes[i] = std::max(boxes[i], tally);
    }
  }
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] + boxes[i] <= 0.0) continue;
    const double m = a.MineChance[i];
    pairs[i] = std::min(pairs[i] + boxes[i], std::min(m, 1.0 - m));
  }
  return pairs;
}

int ForcedPairCell(const TBoardConstraints& board, const TAnalysis& a) {
  const std::array<int, 8> steps = NeighbourSteps(board.Stride);
  const std::vector<std::uint8_t>& code = board.Codes;
  auto undecided = [&](int i) { return IsClosedCode(code[i]) && a.Facts[i] == TCellFact::Unknown; };
  // Numbers and undecided closed cells around the cell i, other than the cell skip.
  auto around = [&](int i, int skip, int* out) {
    int n = 0;
    for (int d : steps) {
      const int j = i + d;
      if (j != skip && (IsNumberCode(code[j]) || undecided(j))) out[n++] = j;
    }
    return n;
  };
  for (int r = 1; r <= board.Rows; ++r) {
    for (int c = 1; c <= board.Columns; ++c) {
      const int i = r * board.Stride + c;
      if (!IsNumberCode(code[i])) continue;
      int need = code[i], cells[2], count = 0;
      for (int d : steps) {
        const int j = i + d;
        if (IsMineCode(code[j]) || (IsClosedCode(code[j]) && a.Facts[j] == TCellFact::Mine)) --need;
        else if (undecided(j) && count++ < 2) cells[count - 1] = j;
      }
      if (need != 1 || count != 2) continue;
      if (cells[1] < cells[0]) std::swap(cells[0], cells[1]);  // row order, for the tie below
      int first[8], second[8];
      const int n1 = around(cells[0], cells[1], first);
      const int n2 = around(cells[1], cells[0], second);
      bool same = n1 == n2;
      for (int k = 0; k < n1 && same; ++k) same = std::find(second, second + n2, first[k]) != second + n2;
      if (!same) continue;
      return a.MineChance[cells[1]] < a.MineChance[cells[0]] ? cells[1] : cells[0];
    }
  }
  return -1;
}

TGuess ChooseGuess(const TBoardMap& map, int totalMines, TFirstClick first, const TAnalysis& a) {
  const TBoardConstraints b = BuildConstraints(map);
  const std::vector<TCandidate> ranked = RankedCells(b, a);
  if (ranked.empty()) return {};
  const TGuess safest{ranked[0].Cell, 1.0 - ranked[0].Mine, TGuessKind::Safest};
  if (FewLayoutsLeft(a)) {
    const int cell = EndgameBestCell(b, totalMines, first, a);
    if (cell >= 0) return {cell, 1.0 - a.MineChance[cell], TGuessKind::Endgame};
  }
  const int pair = ForcedPairCell(b, a);
  if (pair >= 0) return {pair, 1.0 - a.MineChance[pair], TGuessKind::ForcedPair};
  const std::vector<TCandidate> picked = LookAheadCandidates(ranked);
  const TGuess guess = picked.size() <= 1 || !a.HasLogLayouts ? safest : BestLookAhead(map, totalMines, first, a, picked);
  const int region = IsolatedRegionCell(map, totalMines, a, guess.Cell);
  if (region < 0) return guess;
  return {region, 1.0 - a.MineChance[region], TGuessKind::Region};
}

}  // namespace solver
