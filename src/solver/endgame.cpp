#include "solver/endgame.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace solver {

namespace {

constexpr std::size_t cSMALL_SET_WORDS = 16;  // sets of up to 1,024 layouts

// Bits set in w, without the library call that targets lacking a popcount instruction get.
inline int BitCount(std::uint64_t w) {
  w -= (w >> 1) & 0x5555555555555555ull;
  w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
  w = (w + (w >> 4)) & 0x0f0f0f0f0f0f0f0full;
  return static_cast<int>((w * 0x0101010101010101ull) >> 56);
}

// The final step of SplitMix64: every bit of x moves about half of the result's.
inline std::uint64_t Mix(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// What the search remembers of a set of layouts: 96 bits of hash. Two of the million sets one
// search values at most share them with a chance below 10^-17, and a set of 64 words kept whole
// would take more than thirty times the memory.
struct TFingerprint {
  std::uint64_t A;
  std::uint32_t B;
  bool operator==(const TFingerprint& other) const { return A == other.A && B == other.B; }
};

// The values of the sets a search has valued, by fingerprint: a table of open addressing, kept at
// most half full, whose probes walk neighbouring slots. A search looks a set up for every part it
// opens, and a table of linked nodes cost a miss of the cache for the bucket and one for the node.
// A slot is 16 bytes: a value is a sum of the layouts' weights, whole numbers far below 2^24, so a
// float holds it exactly.
static_assert(cENDGAME_LAYOUTS * (1 + cMOVED_MINE_TERMS) < (1 << 24), "a float holds every value exactly");
class TMemo {
 public:
  // Whether key is kept, and then its value.
  bool Find(TFingerprint key, double& value) const {
    if (Slots.empty()) return false;
    key = Stored(key);
    for (std::size_t i = key.A & Mask;; i = (i + 1) & Mask) {
      const TSlot& slot = Slots[i];
      if (slot.A == key.A && slot.B == key.B) {
        value = slot.Value;
        return true;
      }
      if (Free(slot)) return false;
    }
  }
  // Keeps value for key, which must not be kept already.
  void Add(TFingerprint key, double value) {
    if (2 * (Used + 1) > Slots.size()) Grow();
    const TFingerprint kept = Stored(key);
    Put({kept.A, kept.B, static_cast<float>(value)});
    ++Used;
  }

 private:
  struct TSlot {
    std::uint64_t A;
    std::uint32_t B;
    float Value;
  };

  // A slot that holds no key: both parts 0. The one fingerprint that looks so is kept moved aside.
  static bool Free(const TSlot& slot) { return slot.A == 0 && slot.B == 0; }
  static TFingerprint Stored(TFingerprint key) { return key.A == 0 && key.B == 0 ? TFingerprint{0, 1} : key; }

  void Put(const TSlot& slot) {
    std::size_t i = slot.A & Mask;
    while (!Free(Slots[i])) i = (i + 1) & Mask;
    Slots[i] = slot;
  }

  void Grow() {
    std::vector<TSlot> old(Slots.empty() ? 4096 : 2 * Slots.size(), TSlot{0, 0, 0.0f});
    old.swap(Slots);
    Mask = Slots.size() - 1;
    for (const TSlot& slot : old)
      if (!Free(slot)) Put(slot);
  }

  std::vector<TSlot> Slots;
  std::size_t Mask = 0, Used = 0;
};

// A set of the endgame's layouts, one bit each, in W words. The set keeps the range of words
// from its first to its last that is not zero, and every step walks that range alone: the sets
// deep in a search hold few layouts, often listed close together.
template <std::size_t W>
class TLayoutSet {
 public:
  TLayoutSet() : FWords{} {}
  // A copy holds the words of the range and zeros elsewhere, whatever the original held there.
  TLayoutSet(const TLayoutSet& other) : FWords{}, Lo(other.Lo), Hi(other.Hi) {
    std::copy(other.FWords.begin() + Lo, other.FWords.begin() + Hi, FWords.begin() + Lo);
  }
  TLayoutSet& operator=(const TLayoutSet& other) {
    if (this != &other) {
      FWords.fill(0);
      Lo = other.Lo;
      Hi = other.Hi;
      std::copy(other.FWords.begin() + Lo, other.FWords.begin() + Hi, FWords.begin() + Lo);
    }
    return *this;
  }

  void Add(std::size_t layout) {
    const int i = static_cast<int>(layout / 64);
    FWords[i] |= std::uint64_t{1} << (layout % 64);
    if (Lo == Hi) {
      Lo = i;
      Hi = i + 1;
    } else {
      Lo = std::min(Lo, i);
      Hi = std::max(Hi, i + 1);
    }
  }
  TLayoutSet operator&(const TLayoutSet& other) const {
    TLayoutSet both(cUNSET);
    int lo = std::max(Lo, other.Lo), hi = std::min(Hi, other.Hi);
    for (int i = lo; i < hi; ++i) both.FWords[i] = FWords[i] & other.FWords[i];
    while (lo < hi && !both.FWords[lo]) ++lo;
    while (hi > lo && !both.FWords[hi - 1]) --hi;
    if (lo < hi) {  // else the ranges do not meet, or no word does: empty, as made
      both.Lo = lo;
      both.Hi = hi;
    }
    return both;
  }
  // Whether the set shares a layout with other.
  bool Meets(const TLayoutSet& other) const {
    for (int i = std::max(Lo, other.Lo), hi = std::min(Hi, other.Hi); i < hi; ++i)
      if (FWords[i] & other.FWords[i]) return true;
    return false;
  }
  bool Empty() const { return Lo == Hi; }
  int Count() const {
    int n = 0;
    for (int i = Lo; i < Hi; ++i) n += BitCount(FWords[i]);
    return n;
  }
  // The size of the set's intersection with other.
  int CountIn(const TLayoutSet& other) const {
    int n = 0;
    for (int i = std::max(Lo, other.Lo), hi = std::min(Hi, other.Hi); i < hi; ++i)
      n += BitCount(FWords[i] & other.FWords[i]);
    return n;
  }
  // The one layout of a set that holds one, else -1.
  int Single() const {
    if (Hi - Lo != 1) return -1;
    const std::uint64_t w = FWords[Lo];
    if (w & (w - 1)) return -1;
    int bit = 0;
    while (!(w >> bit & 1)) ++bit;
    return Lo * 64 + bit;
  }
  // Two hashes of the set, of 64 and 32 bits: over its words that are not zero, each mixed with
  // its place, summed, two ways. The words' terms do not wait on each other, as a chain through
  // every word would, and a zero word adds nothing, so the range need not be hashed.
  TFingerprint Fingerprint() const {
    std::uint64_t a = 0, b = 0;
    for (int i = Lo; i < Hi; ++i) {
      const std::uint64_t w = FWords[i];
      if (!w) continue;
      const std::uint64_t at = static_cast<std::uint64_t>(i) + 1;
      a += Mix(w ^ (at * 0x9e3779b97f4a7c15ull));
      b += Mix((w + at * 0xd6e8feb86659fd93ull) * 0xff51afd7ed558ccdull);
    }
    return {a, static_cast<std::uint32_t>(b >> 32)};
  }

 private:
  // An intersection writes only the words of its range and reads no other, so its words are
  // not cleared first: clearing every word of a large set took longer than the step itself.
  enum TUnset { cUNSET };
  explicit TLayoutSet(TUnset) {}

  std::array<std::uint64_t, W> FWords;
  int Lo = 0, Hi = 0;  // the words from the first to the last that is not zero
};

// The layouts of a board's closed cells, listed once for the search of whichever set size holds
// them.
class TListing {
 public:
  // Every layout of the closed cells that fits the board's numbers with the mines left; false
  // when the board is inconsistent, has no closed cell or too many, or more than
  // cENDGAME_LAYOUTS layouts or none.
  bool ListLayouts(const TBoardConstraints& board, int totalMines) {
    if (!board.Consistent || board.Closed.empty() || static_cast<int>(board.Closed.size()) > cENDGAME_CLOSED)
      return false;
    const int remaining = totalMines - board.KnownMines;
    if (remaining < 0) return false;
    Prepare(board);
    return List(0, remaining) && !Layouts.empty();
  }

  // Every layout of the region's cells (closed, in row order) that fits the numbers that name
  // them, with any count of mines k whose weightByMines[k] is above 0; Mines[l] is layout l's
  // count. False when a number names cells both in the region and outside it, when the region
  // has no cell or too many, or more than cENDGAME_LAYOUTS layouts or none.
  bool ListRegion(const TBoardConstraints& board, const std::vector<int>& region, const std::vector<int>& weightByMines) {
    if (!board.Consistent || region.empty() || static_cast<int>(region.size()) > cENDGAME_CLOSED) return false;
    std::vector<char> in(board.Codes.size(), 0);
    for (int cell : region) in[cell] = 1;
    TBoardConstraints own = board;
    own.Closed = region;
    own.Constraints.clear();
    for (const TConstraint& con : board.Constraints) {
      const auto inside = std::count_if(con.Cells.begin(), con.Cells.end(), [&](int cell) { return in[cell] != 0; });
      if (inside == 0) continue;
      if (inside != static_cast<std::ptrdiff_t>(con.Cells.size())) return false;
      own.Constraints.push_back(con);
    }
    Prepare(own);
    for (int k = 0; k < static_cast<int>(weightByMines.size()) && k <= static_cast<int>(Closed.size()); ++k) {
      if (weightByMines[k] <= 0) continue;
      if (!List(0, k)) return false;
      Mines.resize(Layouts.size(), k);
    }
    return !Layouts.empty();
  }

  // Whether the map cell is a mine in the layout: shown as one, or a closed cell with a mine.
  bool MineIn(const TBoardConstraints& board, const std::vector<char>& layout, int cell) const {
    return IsMineCode(board.Codes[cell]) || (Slot[cell] >= 0 && layout[Slot[cell]]);
  }

  std::vector<int> Closed;
  std::vector<int> Slot;      // per map index: the cell's index into Closed, or -1
  std::vector<int> AllCells;  // 0 .. Closed.size() - 1
  std::vector<std::vector<char>> Layouts;
  std::vector<int> Mines;  // a region's: the mines of each layout

 private:
  // The closed cells to list, the constraints over them and the order of the listing: the
  // board's closed cells and constraints, every constraint naming closed cells of the board.
  void Prepare(const TBoardConstraints& board) {
    Closed = board.Closed;
    Slot.assign(board.Codes.size(), -1);
    for (std::size_t i = 0; i < Closed.size(); ++i) Slot[Closed[i]] = static_cast<int>(i);
    CellClaims.assign(Closed.size(), {});
    for (const TConstraint& con : board.Constraints) {
      for (int cell : con.Cells) CellClaims[Slot[cell]].push_back(static_cast<int>(Need.size()));
      Need.push_back(con.Need);
      Left.push_back(static_cast<int>(con.Cells.size()));
    }
    Mine.assign(Closed.size(), 0);
    AllCells.resize(Closed.size());
    std::iota(AllCells.begin(), AllCells.end(), 0);
    OrderForListing(board);
  }

  // The order in which List decides the closed cells: those the numbers name first, each number's
  // together, so that a number's count is settled soon after its first cell, then the others;
  // and the numbers of no shared cell, whose needs add up to a bound on the mines still wanted.
  // The order is the listing's alone: the layouts and what they show stay the same sets.
  void OrderForListing(const TBoardConstraints& board) {
    Order.clear();
    std::vector<char> placed(Closed.size(), 0);
    std::vector<char> taken(Closed.size(), 0);
    InPacking.assign(Need.size(), 0);
    PackedNeed = 0;
    for (std::size_t j = 0; j < board.Constraints.size(); ++j) {
      bool apart = true;
      for (int cell : board.Constraints[j].Cells) {
        const int k = Slot[cell];
        apart = apart && !taken[k];
        if (!placed[k]) {
          placed[k] = 1;
          Order.push_back(k);
        }
      }
      if (!apart) continue;
      for (int cell : board.Constraints[j].Cells) taken[Slot[cell]] = 1;
      InPacking[j] = 1;
      PackedNeed += Need[j];
    }
    for (std::size_t k = 0; k < Closed.size(); ++k)
      if (!placed[k]) Order.push_back(static_cast<int>(k));
  }

  // Lists the layouts that decide the cells from Order[at] on with the given mines; false once
  // there are more than cENDGAME_LAYOUTS.
  bool List(std::size_t at, int mines) {
    if (at == Order.size()) {
      if (mines == 0) Layouts.push_back(Mine);
      return Layouts.size() <= static_cast<std::size_t>(cENDGAME_LAYOUTS);  // the last one may be too many
    }
    if (static_cast<int>(Order.size() - at) < mines || PackedNeed > mines) return true;
    const int k = Order[at];
    const std::vector<int>& claims = CellClaims[k];
    bool ok = true;
    for (int j : claims) ok = ok && Left[j] - 1 >= Need[j];
    if (ok) {
      for (int j : claims) --Left[j];
      const bool fine = List(at + 1, mines);
      for (int j : claims) ++Left[j];
      if (!fine) return false;
    }
    ok = mines > 0;
    for (int j : claims) ok = ok && Need[j] >= 1;
    if (ok) {
      for (int j : claims) --Left[j], --Need[j], PackedNeed -= InPacking[j];
      Mine[k] = 1;
      const bool fine = List(at + 1, mines - 1);
      Mine[k] = 0;
      for (int j : claims) ++Left[j], ++Need[j], PackedNeed += InPacking[j];
      if (!fine) return false;
    }
    return true;
  }

  std::vector<std::vector<int>> CellClaims;
  std::vector<int> Need, Left;
  std::vector<char> Mine;
  std::vector<int> Order;       // the closed cells (indexes into Closed) in the order List decides them
  std::vector<char> InPacking;  // per constraint: 1 for the numbers of no shared cell
  int PackedNeed = 0;           // the mines those numbers still need
};

// The search over sets of at most 64 W layouts: a set is copied whole and walks up to its W
// words in every step, so a board of few layouts is searched with the smallest sets that hold
// them.
template <std::size_t W>
class TEndgame : private TListing {
  using TLayoutSet = solver::TLayoutSet<W>;

 public:
  static constexpr std::size_t cLAYOUTS = 64 * W;

  // Takes the listed layouts (at most cLAYOUTS), weighs them and marks what each closed cell
  // shows in each.
  TEndgame(TListing&& listing, const TBoardConstraints& board, TFirstClick first) : TListing(std::move(listing)) {
    WeighLayouts(board, first);
    GroupWeights();
    MarkShows(board);
  }
  // A region's layouts, weighed by weightByMines[their mines].
  TEndgame(TListing&& listing, const TBoardConstraints& board, const std::vector<int>& weightByMines)
      : TListing(std::move(listing)) {
    Weight.resize(Layouts.size());
    for (std::size_t l = 0; l < Layouts.size(); ++l) Weight[l] = weightByMines[Mines[l]];
    GroupWeights();
    MarkShows(board);
  }

  // The cell (map index) whose opening wins the most weight, of equal ones the safest; -1 when
  // the search ran out of states.
  int Best(const TAnalysis& a) {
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
    return bestCell;
  }

  // The share of the weight won by opening the map cell now and playing on at best; -1 when it
  // is not closed or the search ran out of states.
  double WinShare(int cell) {
    const auto at = std::find(Closed.begin(), Closed.end(), cell);
    if (at == Closed.end()) return -1.0;
    const int k = static_cast<int>(at - Closed.begin());
    const TLayoutSet all = AllLayouts();
    const double won =
        Open(all, k, SafeWeight(all, TotalWeight, k), -1.0, AllCells.data(), static_cast<int>(AllCells.size()));
    return States > cENDGAME_STATES ? -1.0 : won / TotalWeight;
  }

 private:
  // The weights: 1 + the mines that lead the move order of the first click.
  void WeighLayouts(const TBoardConstraints& board, TFirstClick first) {
    Weight.assign(Layouts.size(), 1);
    if (!first.Known()) return;
    const int clicked = first.Row * board.Stride + first.Col;
    for (std::size_t l = 0; l < Layouts.size(); ++l) {
      int k = 0;
      for (int cell = NextInMoveOrder(board.Columns, board.Rows, board.Stride, clicked);
           cell != 0 && k < cMOVED_MINE_TERMS && MineIn(board, Layouts[l], cell);
           cell = NextInMoveOrder(board.Columns, board.Rows, cell, clicked))
        ++k;
      Weight[l] += k;
    }
  }

  // The total weight, and the layouts of each weight other than 1 (Heavier), from Weight.
  void GroupWeights() {
    TotalWeight = 0.0;
    std::vector<int> weights;
    for (int w : Weight) {
      TotalWeight += w;
      if (w != 1 && std::find(weights.begin(), weights.end(), w) == weights.end()) weights.push_back(w);
    }
    std::sort(weights.begin(), weights.end());
    for (int w : weights) {
      TLayoutSet with;
      for (std::size_t l = 0; l < Layouts.size(); ++l)
        if (Weight[l] == w) with.Add(l);
      Heavier.push_back({w - 1, with});
    }
  }

  // What each closed cell shows in each layout: 9 for a mine, else its number.
  void MarkShows(const TBoardConstraints& board) {
    const int n = static_cast<int>(Closed.size());
    const std::array<int, 8> steps = NeighbourSteps(board.Stride);
    Masks.assign(static_cast<std::size_t>(n) * 10, TLayoutSet{});
    for (std::size_t l = 0; l < Layouts.size(); ++l) {
      const std::vector<char>& layout = Layouts[l];
      for (int k = 0; k < n; ++k) {
        int shows = 9;
        if (!layout[k]) {
          shows = 0;
          for (int d : steps) shows += MineIn(board, layout, Closed[k] + d);
        }
        Masks[static_cast<std::size_t>(k) * 10 + shows].Add(l);
      }
    }
  }

  TLayoutSet AllLayouts() const {
    TLayoutSet all;
    for (std::size_t l = 0; l < Layouts.size(); ++l) all.Add(l);
    return all;
  }

  // Each layout counts 1, and those of another weight the rest of it.
  double WeightOf(const TLayoutSet& set) const {
    int w = set.Count();
    for (const auto& [extra, with] : Heavier) w += extra * set.CountIn(with);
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
    const TFingerprint key = set.Fingerprint();
    double kept;
    if (Memo.Find(key, kept)) return kept;
    ++States;
    const double total = WeightOf(set);
    // A cell that is safe in every layout of the set and tells some of them apart is opened
    // first: any play from the set wins as much after opening it, so nothing else is searched.
    for (int i = 0; i < count; ++i) {
      const int k = cells[i];
      const TLayoutSet* m = &Masks[static_cast<std::size_t>(k) * 10];
      if (set.Meets(m[9])) continue;
      int parts = 0;
      for (int v = 0; v <= 8 && parts < 2; ++v) parts += set.Meets(m[v]);
      if (parts < 2) continue;
      std::array<int, cENDGAME_CLOSED> rest;
      int left = 0;
      for (int j = 0; j < count; ++j)
        if (cells[j] != k) rest[left++] = cells[j];
      const double won = Open(set, k, total, -1.0, rest.data(), left);
      Memo.Add(key, won);
      return won;
    }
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
    Memo.Add(key, best);
    return best;
  }

  std::vector<int> Weight;  // per layout: a whole number
  double TotalWeight = 0.0;
  // For each weight w other than 1 that a layout has: w - 1 and the layouts of weight w.
  std::vector<std::pair<int, TLayoutSet>> Heavier;
  std::vector<TLayoutSet> Masks;    // [cell * 10 + shows]: the layouts in which it shows that
  TMemo Memo;  // the value of each set searched
  std::uint64_t States = 0;
};

// Sets of every layout the search takes, for the boards the smaller sets cannot hold.
constexpr std::size_t cLARGE_SET_WORDS = (cENDGAME_LAYOUTS + 63) / 64;
static_assert(cLARGE_SET_WORDS >= cSMALL_SET_WORDS, "the larger sets hold the smaller");

// Lists the board's layouts and runs what on the endgame of the smallest set size that holds
// them; fallback when the board has no endgame.
template <typename TResult, typename TWhat>
TResult OnEndgame(const TBoardConstraints& board, int totalMines, TFirstClick first, TResult fallback, TWhat what) {
  TListing listing;
  if (!listing.ListLayouts(board, totalMines)) return fallback;
  if (listing.Layouts.size() <= TEndgame<cSMALL_SET_WORDS>::cLAYOUTS) {
    TEndgame<cSMALL_SET_WORDS> small(std::move(listing), board, first);
    return what(small);
  }
  TEndgame<cLARGE_SET_WORDS> large(std::move(listing), board, first);
  return what(large);
}

}  // namespace

int RegionBestCell(const TBoardConstraints& board, const std::vector<int>& region, const std::vector<int>& weightByMines,
                   const TAnalysis& a) {
  TListing listing;
  if (!listing.ListRegion(board, region, weightByMines)) return -1;
  if (listing.Layouts.size() <= TEndgame<cSMALL_SET_WORDS>::cLAYOUTS) {
    TEndgame<cSMALL_SET_WORDS> small(std::move(listing), board, weightByMines);
    return small.Best(a);
  }
  TEndgame<cLARGE_SET_WORDS> large(std::move(listing), board, weightByMines);
  return large.Best(a);
}

int EndgameBestCell(const TBoardConstraints& board, int totalMines, TFirstClick first, const TAnalysis& a) {
  return OnEndgame(board, totalMines, first, -1, [&](auto& endgame) { return endgame.Best(a); });
}

double EndgameWinShare(const TBoardConstraints& board, int totalMines, TFirstClick first, int cell) {
  return OnEndgame(board, totalMines, first, -1.0, [&](auto& endgame) { return endgame.WinShare(cell); });
}

}  // namespace solver
