#include "play/simulate.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>

#if !defined(_WIN32)
#include <thread>
#endif

#include "core/board_text.h"
#include "core/counting.h"
#include "core/move.h"
#include "core/prj_class.h"
#include "game/draw.h"
#include "game/game.h"
#include "game/inproc.h"
#include "game/random.h"
#include "solver/solver.h"

namespace sim {

namespace {

// Seconds of processor time of the calling thread where the platform gives it, else wall clock.
double ThreadSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(_WIN32)
  timespec ts;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0) return ts.tv_sec + ts.tv_nsec * 1e-9;
#endif
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The board map as the game's view shows it: the view's characters are the board's text form
// (a mine hit, a mine shown and a wrong flag all read as a mine, as on the screen).
void ViewMap(const sapper::TGame& game, TBoardMap& map) {
  const int w = game.Width(), h = game.Height();
  map.assign(h + 2, std::vector<std::uint8_t>(w + 2, cCELL_BORDER));
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) CellCodeOf(game.View(c, r), map[r + 1][c + 1]);
  }
}

int SafeOpened(const sapper::TGame& game) {
  int n = 0;
  for (int r = 0; r < game.Height(); ++r) {
    for (int c = 0; c < game.Width(); ++c) {
      const char v = game.View(c, r);
      if (v >= '0' && v <= '8') ++n;
    }
  }
  return n;
}

// Where a simulated game's board comes from and where its moves go: straight from the game's view
// and onto the game, or, with pixels, through the drawn picture as the assistant reads a window,
// and back as mouse messages to that window.
class TBoardSource : public IMoveTarget {
 public:
  // The board map as the solver is to see it now; false when a read through the pixels differed
  // from the game's view (counted in result), so that the board is never played.
  virtual bool Read(TBoardMap& map, TGameResult& result) = 0;
};

// The game's view, and moves played on the game without the window's messages.
class TViewSource : public TBoardSource {
 public:
  explicit TViewSource(sapper::TGame& game) : FGame(game) {}
  bool Read(TBoardMap& map, TGameResult& /*result*/) override {
    ViewMap(FGame, map);
    return true;
  }
  TSendResult PlayMove(const TCellMove& move) override {
    const sapper::TGameCell at = sapper::GameCellOf(move.Cell);
    if (move.Open) FGame.Open(at.Col, at.Row);
    else FGame.CycleMark(at.Col, at.Row);
    return TSendResult::Handled;
  }

 private:
  sapper::TGame& FGame;
};

// The in-process window of the game, read by a helper as the assistant reads it, every read checked
// against the game's view; moves go as mouse messages to the board that the last read found.
class TPixelSource : public TBoardSource {
 public:
  explicit TPixelSource(sapper::TGame& game)
      : FGame(game), FWindow(game), FHelper(FWindow), FClicks(FWindow, sapper::TInProcessGame::cHANDLE, TRect{}) {}
  bool Read(TBoardMap& map, TGameResult& result) override {
    const double t0 = ThreadSeconds();
    FHelper.ReadBoard();
    result.ReadSeconds += ThreadSeconds() - t0;
    ++result.Reads;
    map = FHelper.BoardMap();
    FClicks.SetMapRect(FHelper.GameMapRect());
    ViewMap(FGame, FTruth);
    int wrong = 0;
    if (map.size() != FTruth.size() || map[0].size() != FTruth[0].size()) {
      wrong = FGame.Width() * FGame.Height();
    } else {
      for (int r = 1; r <= FGame.Height(); ++r) {
        for (int c = 1; c <= FGame.Width(); ++c) wrong += map[r][c] != FTruth[r][c];
      }
    }
    result.MisreadCells += wrong;
    // A doubtful board is never played, as the assistant plays none.
    result.DoubtfulReads += FHelper.BoardDoubtful();
    return wrong == 0 && !FHelper.BoardDoubtful();
  }
  TSendResult PlayMove(const TCellMove& move) override { return FClicks.PlayMove(move); }

 private:
  sapper::TGame& FGame;
  sapper::TInProcessGame FWindow;
  THelper FHelper;
  TWindowMoveTarget FClicks;
  TBoardMap FTruth;
};

// The game of one index: its mines drawn from the game's seed by the rules.
sapper::TGame MakeGame(const TSimConfig& config, std::uint64_t seed) {
  sapper::TGameConfig gc = sapper::TGameConfig::Custom(config.Width, config.Height, config.Mines);
  gc.Marks = false;
  return config.Rules == TRules::Xp ? sapper::TGame(gc, seed)
                                    : sapper::TGame::FromLayout(RulesLayout(config, seed), false);
}

// What the solver of config answers on one board read, its guess noted in result. Empty when it
// has no move or the board is inconsistent (result.Inconsistent).
std::vector<TCellMove> ChooseMoves(const TSimConfig& config, const TBoardMap& map, TPoint size,
                                   const solver::TFirstClick& firstClick, TGameResult& result) {
  std::vector<TCellMove> moves;
  if (config.Solver == TSolverKind::Counting) {
    TCountingMove move;
    if (ChooseCountingMove(map, size, move)) moves.push_back(move);
    return moves;
  }
  const solver::TDecision d = config.Solver == TSolverKind::Logic
                                  ? solver::SolveLogic(map, config.KnownMines)
                                  : solver::SolveFull(map, config.KnownMines, firstClick);
  result.InexactBoards += !d.Exact;
  result.MaxNodes = std::max(result.MaxNodes, d.Nodes);
  if (d.Outcome == solver::TOutcome::Inconsistent) {
    result.Inconsistent = true;
    return moves;
  }
  if (d.Outcome == solver::TOutcome::Guess && !d.Moves.empty()) {
    ++result.Guesses;
    TGuessTally& tally = result.Tally[static_cast<int>(d.Kind)];
    const double mine = 1.0 - d.SafeChance;
    ++tally.Guesses;
    tally.Foreseen += static_cast<float>(mine);
    tally.Variance += static_cast<float>(mine * d.SafeChance);
    result.LastGuessKind = d.Kind;
    result.LastGuessSafe = d.SafeChance;
    result.LastGuessShown = ShownNumbers(map);
  }
  return d.Moves;
}

}  // namespace

std::uint64_t GameSeed(std::uint64_t seed, std::uint64_t index) {
  using sapper::MixBits;
  return MixBits(MixBits(seed) ^ MixBits(index + 1));
}

std::vector<std::string> RulesLayout(const TSimConfig& config, std::uint64_t seed) {
  const int w = config.Width, h = config.Height;
  const int keep = config.Rules == TRules::Zero ? 1 : 0;  // the distance from the first click kept free
  const sapper::TGameCell first = sapper::GameCellOf(config.FirstClick);
  std::vector<int> free;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      if (std::abs(c - first.Col) <= keep && std::abs(r - first.Row) <= keep) continue;
      free.push_back(r * w + c);
    }
  }
  std::vector<std::string> rows(h, std::string(w, '.'));
  std::uint64_t state = seed;
  const int mines = std::min<int>(config.Mines, static_cast<int>(free.size()));
  for (int i = 0; i < mines; ++i) {
    state = sapper::MixBits(state);
    const int j = i + static_cast<int>(state % static_cast<std::uint64_t>(free.size() - i));
    std::swap(free[i], free[j]);
    rows[free[i] / w][free[i] % w] = '*';
  }
  return rows;
}

solver::TFirstClick SolverFirstClick(const TSimConfig& config) {
  return config.Rules == TRules::Xp ? solver::TFirstClick{config.FirstClick.X, config.FirstClick.Y}
                                    : solver::TFirstClick{};
}

TGameResult PlayGame(const TSimConfig& config, int index) {
  TGameResult result;
  const double start = ThreadSeconds();
  sapper::TGame game = MakeGame(config, GameSeed(config.Seed, static_cast<std::uint64_t>(index)));
  const TPoint size{game.Width(), game.Height()};
  result.SafeTotal = size.X * size.Y - game.Mines();

  std::unique_ptr<TBoardSource> source;
  if (config.Pixels) source.reset(new TPixelSource(game));
  else source.reset(new TViewSource(game));
  TBoardMap map;
  if (config.Pixels) source->Read(map, result);  // binds the helper and finds the board, as a search begins
  source->PlayMove({config.FirstClick, true});
  ++result.Moves;

  const solver::TFirstClick firstClick = SolverFirstClick(config);
  const int moveLimit = 4 * size.X * size.Y + 16;
  while (game.Status() == sapper::TGameStatus::Playing && result.Moves < moveLimit) {
    if (!source->Read(map, result)) break;  // a misread board is reported, never played
    const int guessesBefore = result.Guesses;
    const std::vector<TCellMove> moves = ChooseMoves(config, map, size, firstClick, result);
    if (moves.empty()) break;
    for (const TCellMove& move : moves) {
      if (game.Status() != sapper::TGameStatus::Playing) break;
      source->PlayMove(move);
      ++result.Moves;
    }
    if (game.Status() == sapper::TGameStatus::Lost) {
      if (result.Guesses > guessesBefore) ++result.Tally[static_cast<int>(result.LastGuessKind)].Lost;
      else result.LostOnProved = true;
    }
  }
  result.Won = game.Status() == sapper::TGameStatus::Won;
  result.Lost = game.Status() == sapper::TGameStatus::Lost;
  result.SafeOpened = SafeOpened(game);
  result.Seconds = ThreadSeconds() - start;
  return result;
}

double TGuessSum::Deviation() const {
  return Variance > 0.0 ? (static_cast<double>(Lost) - Foreseen) / std::sqrt(Variance) : 0.0;
}

void WilsonInterval(int wins, int games, double& low, double& high) {
  if (games <= 0) {
    low = 0.0;
    high = 1.0;
    return;
  }
  const double z = 1.959963984540054;
  const double n = games, p = static_cast<double>(wins) / games;
  const double denom = 1.0 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denom;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denom;
  low = std::max(0.0, centre - half);
  high = std::min(1.0, centre + half);
}

TSimSummary Summarise(const std::vector<TGameResult>& results) {
  TSimSummary s;
  s.Games = static_cast<int>(results.size());
  if (results.empty()) return s;
  double share = 0.0, moves = 0.0, guesses = 0.0, seconds = 0.0, readSeconds = 0.0;
  std::vector<double> times;
  times.reserve(results.size());
  for (const TGameResult& r : results) {
    s.Won += r.Won;
    s.Lost += r.Lost;
    s.Stopped += !r.Won && !r.Lost;
    s.Inconsistent += r.Inconsistent;
    share += r.SafeTotal > 0 ? static_cast<double>(r.SafeOpened) / r.SafeTotal : 1.0;
    moves += r.Moves;
    guesses += r.Guesses;
    seconds += r.Seconds;
    times.push_back(r.Seconds);
    s.MaxMs = std::max(s.MaxMs, r.Seconds * 1e3);
    s.Reads += r.Reads;
    s.MisreadCells += r.MisreadCells;
    s.MisreadGames += r.MisreadCells > 0;
    s.DoubtfulReads += r.DoubtfulReads;
    s.DoubtfulGames += r.DoubtfulReads > 0;
    readSeconds += r.ReadSeconds;
    s.InexactBoards += r.InexactBoards;
    s.MaxNodes = std::max(s.MaxNodes, r.MaxNodes);
    for (int k = 0; k < cGUESS_KINDS; ++k) {
      TGuessSum& step = s.Steps[k];
      step.Guesses += r.Tally[k].Guesses;
      step.Lost += r.Tally[k].Lost;
      step.Foreseen += r.Tally[k].Foreseen;
      step.Variance += r.Tally[k].Variance;
    }
    s.LostOnProved += r.LostOnProved;
  }
  const double n = s.Games;
  s.WinRate = s.Won / n;
  WilsonInterval(s.Won, s.Games, s.WinLow, s.WinHigh);
  s.SafeShare = share / n;
  s.Moves = moves / n;
  s.Guesses = guesses / n;
  s.MeanMs = seconds / n * 1e3;
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  s.MedianMs = times[times.size() / 2] * 1e3;
  s.MicrosPerRead = s.Reads > 0 ? readSeconds / s.Reads * 1e6 : 0.0;
  return s;
}

int ThreadsAvailable() {
#if defined(_WIN32)
  return 1;  // the MinGW win32 thread model has no std::thread: one thread there
#else
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

TSimSummary RunSimulation(const TSimConfig& config, const std::function<void(int, int)>& progress,
                          std::vector<TGameResult>* perGame) {
  std::vector<TGameResult> results(std::max(0, config.Games));
  std::atomic<int> next{0}, done{0}, won{0};
  const auto wallStart = std::chrono::steady_clock::now();
  auto work = [&](bool reporter) {
    auto last = std::chrono::steady_clock::now();
    for (;;) {
      const int i = next.fetch_add(1);
      if (i >= config.Games) break;
      results[i] = PlayGame(config, i);
      won += results[i].Won;
      ++done;
      if (reporter && progress) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last > std::chrono::milliseconds(250)) {
          last = now;
          progress(done.load(), won.load());
        }
      }
    }
  };
  const int threads = std::max(1, std::min(config.Threads, ThreadsAvailable()));
#if defined(_WIN32)
  work(true);  // threads is 1 there (ThreadsAvailable)
#else
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work, false);
  work(true);
  for (std::thread& t : pool) t.join();
#endif
  if (progress) progress(done.load(), won.load());
  TSimSummary s = Summarise(results);
  s.Threads = threads;
  s.TotalSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (perGame) *perGame = std::move(results);
  return s;
}

}  // namespace sim
