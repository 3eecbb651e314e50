// The search's speed: the counting move choice on an Expert board map, whole searches of seeded
// Expert games through the in-process game (capture, read, move), and the passes of a search on a
// window that ignores its clicks, which is what the search's bound of unchanged passes costs.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/counting.h"
#include "core/prj_class.h"
#include "game/game.h"
#include "game/inproc.h"

namespace {

// An Expert board map (30 x 16) on which no number proves a move: the choice scans every cell.
// Rows of 1s between rows of closed cells: every 1 has at least two closed neighbours and no flag.
TBoardMap NoMoveMap() {
  TBoardMap map(18, std::vector<std::uint8_t>(32, cCELL_BORDER));
  for (int r = 1; r <= 16; ++r)
    for (int c = 1; c <= 30; ++c) map[r][c] = (r % 2 == 1) ? 1 : cCELL_CLOSED;
  return map;
}

void BM_ChooseCountingMoveFullScan(benchmark::State& state) {
  const TBoardMap map = NoMoveMap();
  for (auto _ : state) {
    TCountingMove move;
    benchmark::DoNotOptimize(ChooseCountingMove(map, TPoint{30, 16}, move));
  }
  state.SetItemsProcessed(state.iterations() * 480);
  state.SetLabel("cells");
}
BENCHMARK(BM_ChooseCountingMoveFullScan);

// One search of a seeded Expert game with its middle cell opened; counts the moves.
void BM_SearchExpertGame(benchmark::State& state) {
  std::uint64_t seed = 1;
  std::int64_t moves = 0, passes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sapper::TGame game(sapper::TGameConfig::ForLevel(sapper::TLevel::Expert), seed++);
    game.Open(15, 8);
    sapper::TInProcessGame window(game);
    state.ResumeTiming();
    THelper(window).Run();
    moves += window.MessagesSent() / 2;
    passes += window.Captures();
  }
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["reads/s"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchExpertGame)->Unit(benchmark::kMillisecond);

// A search on an Expert game whose window ignores the clicks: it ends after the bound.
void BM_SearchOnIgnoringWindow(benchmark::State& state) {
  // The first seed whose opened middle cell leaves a counting move.
  std::uint64_t seed = 1;
  for (;; ++seed) {
    sapper::TGame trial(sapper::TGameConfig::ForLevel(sapper::TLevel::Expert), seed);
    trial.Open(15, 8);
    sapper::TInProcessGame trialWindow(trial);
    THelper(trialWindow).Run();
    if (trialWindow.MessagesSent() > 0 || seed == 100) break;
  }
  sapper::TGame game(sapper::TGameConfig::ForLevel(sapper::TLevel::Expert), seed);
  game.Open(15, 8);
  sapper::TInProcessGame window(game);
  window.SetIgnoreInput(true);
  std::int64_t passes = 0;
  for (auto _ : state) {
    const int before = window.Captures();
    THelper(window).Run();
    passes += window.Captures() - before;
  }
  if (passes < state.iterations() * cUNCHANGED_BOARD_PASSES) state.SkipWithError("the search made no move");
  state.counters["passes/s"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchOnIgnoringWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
