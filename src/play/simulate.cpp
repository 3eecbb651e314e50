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

#include "core/counting.h"
#include "core/move.h"
#include "core/prj_class.h"
#include "game/draw.h"
#include "game/game.h"
#include "game/inproc.h"
#include "solver/solver.h"

namespace sim {

namespace {

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Seconds of processor time of the calling thread where the platform gives it, else wall clock.
double ThreadSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(_WIN32)
  timespec ts;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0) return ts.tv_sec + ts.tv_nsec * 1e-9;
#endif
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The board map as the game's view shows it; a mine hit, a mine shown and a wrong flag all read
// as a mine, as on the screen.
void ViewMap(const sapper::TGame& game, TBoardMap& map) {
  const int w = game.Width(), h = game.Height();
  map.assign(h + 2, std::vector<std::uint8_t>(w + 2, cCELL_BORDER));
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const char v = game.View(c, r);
      std::uint8_t code;
      if (v >= '0' && v <= '8') code = static_cast<std::uint8_t>(v - '0');
      else if (v == sapper::cvClosed) code = cCELL_CLOSED;
      else if (v == sapper::cvFlag) code = cCELL_FLAG;
      else if (v == sapper::cvQuestion) code = cCELL_QUESTION;
      else code = cCELL_MINE;
      map[r + 1][c + 1] = code;
    }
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

// Moves played straight on the game, without the window's messages.
class TGameMoveTarget : public IMoveTarget {
 public:
  explicit TGameMoveTarget(sapper::TGame& game) : Game(game) {}
  TSendResult PlayMove(const TCellMove& move) override {
    if (move.Open) Game.Open(move.Cell.X - 1, move.Cell.Y - 1);
    else Game.CycleMark(move.Cell.X - 1, move.Cell.Y - 1);
    return TSendResult::Handled;
  }

 private:
  sapper::TGame& Game;
};

}  // namespace

std::uint64_t GameSeed(std::uint64_t seed, std::uint64_t index) { return Mix(Mix(seed) ^ Mix(index + 1)); }

std::vector<std::string> RulesLayout(const TSimConfig& config, std::uint64_t seed) {
  const int w = config.Width, h = config.Height;
  const int keep = config.Rules == TRules::Zero ? 1 : 0;  // the distance from the first click kept free
  std::vector<int> free;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      if (std::abs(c - config.FirstCol) <= keep && std::abs(r - config.FirstRow) <= keep) continue;
      free.push_back(r * w + c);
    }
  }
  std::vector<std::string> rows(h, std::string(w, '.'));
  std::uint64_t state = seed;
  const int mines = std::min<int>(config.Mines, static_cast<int>(free.size()));
  for (int i = 0; i < mines; ++i) {
    state = Mix(state);
    const int j = i + static_cast<int>(state % static_cast<std::uint64_t>(free.size() - i));
    std::swap(free[i], free[j]);
    rows[free[i] / w][free[i] % w] = '*';
  }
  return rows;
}

solver::TFirstClick SolverFirstClick(const TSimConfig& config) {
  return config.Rules == TRules::Xp ? solver::TFirstClick{config.FirstCol + 1, config.FirstRow + 1}
                                    : solver::TFirstClick{};
}

TGameResult PlayGame(const TSimConfig& config, int index) {
  TGameResult result;
  const double start = ThreadSeconds();
  const std::uint64_t seed = GameSeed(config.Seed, static_cast<std::uint64_t>(index));
  sapper::TGameConfig gc = sapper::TGameConfig::Custom(config.Width, config.Height, config.Mines);
  gc.Marks = false;
  sapper::TGame game = config.Rules == TRules::Xp ? sapper::TGame(gc, seed)
                                                  : sapper::TGame::FromLayout(RulesLayout(config, seed), false);
  const int w = game.Width(), h = game.Height();
  result.SafeTotal = w * h - game.Mines();

  TBoardMap map, truth;
  // With pixels: the in-process window and a helper that reads it as the assistant does.
  std::unique_ptr<sapper::TInProcessGame> window;
  std::unique_ptr<THelper> helper;
  // Where the moves go: straight to the game, or as mouse messages through the in-process window
  // at the board that the last read found.
  TGameMoveTarget direct(game);
  std::unique_ptr<TWindowMoveTarget> clicks;
  if (config.Pixels) {
    window.reset(new sapper::TInProcessGame(game));
    helper.reset(new THelper(*window));
    clicks.reset(new TWindowMoveTarget(*window, sapper::TInProcessGame::cHANDLE, TRect{}));
  }
  IMoveTarget& target = clicks ? static_cast<IMoveTarget&>(*clicks) : direct;

  auto readBoard = [&]() -> bool {
    if (!config.Pixels) {
      ViewMap(game, map);
      return true;
    }
    const double t0 = ThreadSeconds();
    helper->ReadBoard();
    result.ReadSeconds += ThreadSeconds() - t0;
    ++result.Reads;
    map = helper->BoardMap();
    clicks->SetMapRect(helper->GameMapRect());
    ViewMap(game, truth);
    int wrong = 0;
    if (map.size() != truth.size() || map[0].size() != truth[0].size()) {
      wrong = w * h;
    } else {
      for (int r = 1; r <= h; ++r) {
        for (int c = 1; c <= w; ++c) wrong += map[r][c] != truth[r][c];
      }
    }
    result.MisreadCells += wrong;
    return wrong == 0;
  };

  if (config.Pixels) readBoard();  // binds the helper and finds the board, as a search begins
  target.PlayMove({TPoint{config.FirstCol + 1, config.FirstRow + 1}, true});
  ++result.Moves;

  const solver::TFirstClick firstClick = SolverFirstClick(config);
  const int moveLimit = 4 * w * h + 16;
  while (game.Status() == sapper::TGameStatus::Playing && result.Moves < moveLimit) {
    if (!readBoard()) break;  // a misread board is reported, never played
    if (config.Solver == TSolverKind::Counting) {
      TCountingMove move;
      if (!ChooseCountingMove(map, TPoint{w, h}, move)) break;
      target.PlayMove({move.Cell, move.Open});
      ++result.Moves;
      continue;
    }
    const solver::TDecision d = config.Solver == TSolverKind::Logic
                                    ? solver::SolveLogic(map, config.KnownMines)
                                    : solver::SolveFull(map, config.KnownMines, firstClick);
    result.InexactBoards += !d.Exact;
    result.MaxNodes = std::max(result.MaxNodes, d.Nodes);
    if (d.Outcome == solver::TOutcome::Inconsistent) {
      result.Inconsistent = true;
      break;
    }
    if (d.Moves.empty()) break;
    if (d.Outcome == solver::TOutcome::Guess) {
      ++result.Guesses;
      result.LastGuessKind = d.Kind;
      result.LastGuessSafe = d.SafeChance;
      result.LastGuessShown = 0;
      for (int r = 1; r <= h; ++r) {
        for (int c = 1; c <= w; ++c) result.LastGuessShown += IsNumberCode(map[r][c]);
      }
    }
    for (const solver::TMove& m : d.Moves) {
      if (game.Status() != sapper::TGameStatus::Playing) break;
      target.PlayMove({TPoint{m.Col, m.Row}, m.Action == solver::TAction::Open});
      ++result.Moves;
    }
  }
  result.Won = game.Status() == sapper::TGameStatus::Won;
  result.Lost = game.Status() == sapper::TGameStatus::Lost;
  result.SafeOpened = SafeOpened(game);
  result.Seconds = ThreadSeconds() - start;
  return result;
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
    s.Reads += r.Reads;
    s.MisreadCells += r.MisreadCells;
    s.MisreadGames += r.MisreadCells > 0;
    readSeconds += r.ReadSeconds;
    s.InexactBoards += r.InexactBoards;
    s.MaxNodes = std::max(s.MaxNodes, r.MaxNodes);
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
  int threads = std::max(1, std::min(config.Threads, ThreadsAvailable()));
#if defined(_WIN32)
  threads = 1;
  work(true);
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
