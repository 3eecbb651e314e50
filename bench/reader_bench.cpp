// The board reader's speed on an Expert board (30 x 16) drawn by the stand-in game: locating the
// board and reading every cell, once with the picture's memory read directly (as THelper does)
// and once through a pixel source that makes one virtual call per pixel (as a reader that went
// through an interface for every pixel would). The reader before it took reduced colours
// (reader_before.h) runs beside it on the same true-colour picture; the same board as the four
// kinds of 16- and 15-bit screens give it back shows what such a read costs.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/board_reader.h"
#include "reader_before.h"
#include "core/prj_class.h"
#include "core/still_platform.h"
#include "game/draw.h"
#include "game/game.h"

namespace {

// An Expert game part played: numbers, open areas, flags, question marks and closed cells.
TPicture ExpertPicture() {
  std::mt19937 rng(7);
  std::bernoulli_distribution mine(99.0 / 480.0);
  std::vector<std::string> layout(16, std::string(30, '.'));
  for (auto& row : layout)
    for (char& cell : row) cell = mine(rng) ? '*' : '.';
  sapper::TGame game = sapper::TGame::FromLayout(layout, true);
  for (int i = 0; i < 40; ++i) {
    const int c = (i * 7) % 30, r = (i * 5) % 16;
    if (!game.IsMine(c, r)) game.Open(c, r);
  }
  for (int i = 0; i < 30; ++i) {
    game.CycleMark((i * 11) % 30, (i * 3) % 16);
    if (i % 4 == 0) game.CycleMark((i * 11) % 30, (i * 3) % 16);
  }
  TPicture picture;
  sapper::DrawGame(game, sapper::TPressState{}, picture);
  return picture;
}

const TPicture& Picture() {
  static const TPicture picture = ExpertPicture();
  return picture;
}

// A colour as a 16- or 15-bit screen gives it back (green in 6 bits when green6), widened with
// zero bits or by repeating the top bits.
TColor Reduce(TColor color, bool green6, bool repeat) {
  TColor out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned bits = shift == 8 && green6 ? 6 : 5;
    const unsigned kept = ((color >> shift) & 0xFFu) >> (8 - bits);
    out |= static_cast<TColor>((kept << (8 - bits)) | (repeat ? kept >> (2 * bits - 8) : 0u)) << shift;
  }
  return out;
}

TPicture ReducedPicture(bool green6, bool repeat) {
  TPicture p = Picture();
  for (std::int32_t y = 0; y < p.Height(); ++y)
    for (std::int32_t x = 0; x < p.Width(); ++x) p.Row(y)[x] = Reduce(p.Row(y)[x], green6, repeat);
  return p;
}

// A pixel reader behind an interface: every pixel is one virtual call.
class IPixelReader {
 public:
  virtual ~IPixelReader() = default;
  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;
  virtual TColor Pixel(std::int32_t x, std::int32_t y) const = 0;
};

class TPictureReader : public IPixelReader {
 public:
  explicit TPictureReader(const TPicture& p) : FPicture(p) {}
  std::int32_t Width() const override { return FPicture.Width(); }
  std::int32_t Height() const override { return FPicture.Height(); }
  TColor Pixel(std::int32_t x, std::int32_t y) const override { return FPicture.Pixel(x, y); }

 private:
  const TPicture& FPicture;
};

struct TVirtualSource {
  const IPixelReader* Reader;
  std::int32_t Width() const { return Reader->Width(); }
  std::int32_t Height() const { return Reader->Height(); }
  TColor Pixel(std::int32_t x, std::int32_t y) const { return Reader->Pixel(x, y); }
};

// The reader as it is, and as it was (reader_before.h), behind one face so that both run in the
// same harness.
struct TReaderNow {
  template <class TSource>
  static TRect Locate(const TSource& source) {
    return board_reader::LocateMapRectOn(source);
  }
  template <class TSource>
  static void Read(const TSource& source, const TRect& rect, TBoardMap& map) {
    board_reader::ReadCellsOn(source, rect, board_reader::MapSizeOf(rect), map);
  }
};
struct TReaderBefore {
  template <class TSource>
  static TRect Locate(const TSource& source) {
    return reader_before::LocateMapRectOn(source);
  }
  template <class TSource>
  static void Read(const TSource& source, const TRect& rect, TBoardMap& map) {
    reader_before::ReadCellsOn(source, rect, reader_before::MapSizeOf(rect), map);
  }
};

template <class TReader = TReaderNow, class TSource>
void LocateAndRead(benchmark::State& state, const TSource& source) {
  TBoardMap map(18, std::vector<std::uint8_t>(32, 99));
  for (auto _ : state) {
    const TRect rect = TReader::Locate(source);
    TReader::Read(source, rect, map);
    benchmark::DoNotOptimize(map[1][1]);
    benchmark::ClobberMemory();
  }
  if (map[1][1] == 99 || board_reader::MapSizeOf(TReader::Locate(source)).X != 30)
    state.SkipWithError("the Expert board was not read");
  state.SetItemsProcessed(state.iterations() * 480);
}

void BM_LocateAndRead_Direct(benchmark::State& state) { LocateAndRead(state, Picture()); }

// The same with the reader as it was: exact colours only, no doubtful cells.
void BM_LocateAndRead_Direct_Before(benchmark::State& state) { LocateAndRead<TReaderBefore>(state, Picture()); }

// The board as a 16- or 15-bit screen gives it back: the exact scans find nothing and run again
// on the reduced colours, and every sample that is not exact is looked up in the channel tables.
// Arguments: green in 6 bits (5-6-5), widened by repeating the top bits.
void BM_LocateAndRead_Reduced(benchmark::State& state) {
  const TPicture picture = ReducedPicture(state.range(0) != 0, state.range(1) != 0);
  TBoardMap map(18, std::vector<std::uint8_t>(32, 99));
  std::vector<TPoint> doubtful;
  for (auto _ : state) {
    doubtful.clear();
    const TRect rect = board_reader::LocateMapRectOn(picture);
    const TPoint size = board_reader::MapSizeOf(rect);
    board_reader::ReadCellsOn(picture, rect, size, map, &doubtful);
    benchmark::DoNotOptimize(map[1][1]);
    benchmark::ClobberMemory();
  }
  TBoardMap exact(18, std::vector<std::uint8_t>(32, 99));
  const TRect rect = board_reader::LocateMapRectOn(Picture());
  board_reader::ReadCellsOn(Picture(), rect, board_reader::MapSizeOf(rect), exact);
  if (map != exact || !doubtful.empty()) state.SkipWithError("the reduced board did not read as the exact one");
  state.SetItemsProcessed(state.iterations() * 480);
}

void BM_LocateAndRead_VirtualPerPixel(benchmark::State& state) {
  TPictureReader reader(Picture());
  const IPixelReader* opaque = &reader;
  benchmark::DoNotOptimize(opaque);  // keep the compiler from seeing the reader's type
  LocateAndRead(state, TVirtualSource{opaque});
}

// The still picture without its lending: every capture copies the client area, as the capture
// of a live window does.
class TCopyingStillPlatform : public TStillPlatform {
 public:
  using TStillPlatform::TStillPlatform;
  const TPicture* LendClientArea(TWindowHandle) override { return nullptr; }
};

void HelperReadBoard(benchmark::State& state, IGamePlatform& platform) {
  THelper helper(platform);
  for (auto _ : state) {
    helper.ReadBoard();
    benchmark::DoNotOptimize(helper.BoardMap()[1][1]);
  }
  if (helper.GameMapSize().X != 30) state.SkipWithError("the Expert board was not read");
  state.SetItemsProcessed(state.iterations() * 480);
}

// A whole board read of the helper: look-up, copy of the client area, locate, reset and read.
void BM_HelperReadBoard(benchmark::State& state) {
  TCopyingStillPlatform platform(Picture());
  HelperReadBoard(state, platform);
}

// The same on the still picture as tarvinok-cli reads it: the helper reads it in place.
void BM_HelperReadBoard_StillInPlace(benchmark::State& state) {
  TStillPlatform platform(Picture());
  HelperReadBoard(state, platform);
}

}  // namespace

BENCHMARK(BM_LocateAndRead_Direct_Before);
BENCHMARK(BM_LocateAndRead_Direct);
BENCHMARK(BM_LocateAndRead_Reduced)->ArgNames({"g6", "repeat"})->Args({1, 0})->Args({1, 1})->Args({0, 0})->Args({0, 1});
BENCHMARK(BM_LocateAndRead_VirtualPerPixel);
BENCHMARK(BM_HelperReadBoard);
BENCHMARK(BM_HelperReadBoard_StillInPlace);

BENCHMARK_MAIN();
