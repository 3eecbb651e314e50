// The stand-in game's speed: what the simulator pays per game, and what one capture costs.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/draw.h"
#include "game/game.h"
#include "game/inproc.h"

using namespace sapper;

namespace {

// Opens every safe cell in reading order: every cell a game can open, most of them by areas.
void PlayToWin(TGame& game) {
  for (int r = 0; r < game.Height(); ++r)
    for (int c = 0; c < game.Width(); ++c)
      if (!game.IsMine(c, r)) game.Open(c, r);
}

void BM_ExpertCreate(benchmark::State& state) {
  std::uint64_t seed = 1;
  for (auto _ : state) {
    TGame game(TGameConfig::ForLevel(TLevel::Expert), seed++);
    benchmark::DoNotOptimize(game.IsMine(0, 0));
  }
}
BENCHMARK(BM_ExpertCreate);

void BM_ExpertNewGame(benchmark::State& state) {
  TGame game(TGameConfig::ForLevel(TLevel::Expert), 1);
  for (auto _ : state) {
    game.NewGame();
    benchmark::DoNotOptimize(game.IsMine(0, 0));
  }
}
BENCHMARK(BM_ExpertNewGame);

void BM_ExpertCreateAndPlayToWin(benchmark::State& state) {
  std::uint64_t seed = 1;
  for (auto _ : state) {
    TGame game(TGameConfig::ForLevel(TLevel::Expert), seed++);
    PlayToWin(game);
    benchmark::DoNotOptimize(game.Status());
  }
}
BENCHMARK(BM_ExpertCreateAndPlayToWin);

void BM_ExpertFirstClick(benchmark::State& state) {
  TGame game(TGameConfig::ForLevel(TLevel::Expert), 1);
  for (auto _ : state) {
    game.NewGame();
    game.Open(15, 8);
    benchmark::DoNotOptimize(game.OpenedCells());
  }
}
BENCHMARK(BM_ExpertFirstClick);

void BM_ExpertDraw(benchmark::State& state) {
  TGame game(TGameConfig::ForLevel(TLevel::Expert), 7);
  game.Open(15, 8);
  TPicture picture;
  for (auto _ : state) {
    DrawGame(game, TPressState{}, picture);
    benchmark::DoNotOptimize(picture.Data());
  }
}
BENCHMARK(BM_ExpertDraw);

void BM_ExpertInProcessCapture(benchmark::State& state) {
  TGame game(TGameConfig::ForLevel(TLevel::Expert), 7);
  game.Open(15, 8);
  TInProcessGame window(game);
  TPicture picture(ClientWidth(30), ClientHeight(16));
  for (auto _ : state) {
    window.CaptureClientArea(TInProcessGame::cHANDLE, picture);
    benchmark::DoNotOptimize(picture.Data());
  }
}
BENCHMARK(BM_ExpertInProcessCapture);

}  // namespace

BENCHMARK_MAIN();
