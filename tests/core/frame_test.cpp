// Locating the board: the four edge scans, the board rectangle and the board size.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "cells_fixture.h"
#include "core/board_reader.h"
#include "core/prj_class.h"
#include "helper_probe.h"

using namespace fixture;

namespace {

// A capture of 170 x 212 pixels with a board of 9 x 9 cells, pixel by pixel as in the worked
// example of the reader's documentation; every pixel not painted is silver.
TPicture WorkedExample() {
  TPicture p(170, 212, kSilver);
  const std::int32_t x = 85;
  p.FillRect(x, 0, x, 2, kWhite);
  p.FillRect(x, 16, x, 16, kBlack);
  p.FillRect(x, 17, x, 30, kYellow);
  p.SetPixel(x, 22, kBlack);
  p.SetPixel(x, 27, kBlack);
  p.SetPixel(x, 31, kBlack);
  p.FillRect(x, 32, x, 35, kGrey);
  p.FillRect(x, 38, x, 39, kWhite);
  p.FillRect(x, 52, x, 54, kGrey);
  p.SetPixel(8, 52, kSilver);
  p.FillRect(9, 52, 157, 52, kGrey);
  p.SetPixel(158, 52, kWhite);
  p.SetPixel(9, 51, kSilver);
  p.FillRect(9, 52, 9, 200, kGrey);
  p.SetPixel(9, 201, kWhite);
  return p;
}

// A pixel source that counts its reads and remembers the points it was asked for.
struct TCountingSource {
  const TPicture& Picture;
  mutable std::vector<TPoint> Reads;
  std::int32_t Width() const { return Picture.Width(); }
  std::int32_t Height() const { return Picture.Height(); }
  TColor Pixel(std::int32_t x, std::int32_t y) const {
    Reads.push_back({x, y});
    return Picture.Pixel(x, y);
  }
};

}  // namespace

TEST(FrameLocation, WorkedExampleGivesItsRectangleAndNineByNine) {
  THelper helper;
  THelperProbe::Picture(helper) = WorkedExample();
  EXPECT_EQ(THelperProbe::ScanTop(helper), 52);
  EXPECT_EQ(THelperProbe::ScanLeft(helper, 52), 9);
  EXPECT_EQ(THelperProbe::ScanRight(helper, 52), 158);
  EXPECT_EQ(THelperProbe::ScanBottom(helper, TPoint{9, 52}), 201);
  const TRect rect = THelperProbe::LocateMapRect(helper);
  EXPECT_EQ(rect, (TRect{12, 55, 155, 198}));
  THelperProbe::SetMapRect(helper, rect);
  EXPECT_EQ(THelperProbe::CalcMapSize(helper), (TPoint{9, 9}));
  EXPECT_EQ(cFRAME_COLORS[0], 0x00C0C0C0u);
  EXPECT_EQ(cFRAME_COLORS[2], 0x0000FFFFu);
}

TEST(FrameLocation, ScansReadOnlyTheirLinesAndOnePixelBeyondTheEdge) {
  // Nothing to find: every scan walks its whole line, the pixel beyond the edge included.
  const TPicture blank(40, 30, kSilver);
  TCountingSource src{blank, {}};
  EXPECT_EQ(board_reader::ScanTopOn(src), 0);
  ASSERT_EQ(src.Reads.size(), 31u) << "H + 1 reads";
  EXPECT_EQ(src.Reads.back(), (TPoint{20, 30}));
  src.Reads.clear();
  EXPECT_EQ(board_reader::ScanLeftOn(src, 5), 0);
  ASSERT_EQ(src.Reads.size(), 21u) << "W div 2 + 1 reads";
  EXPECT_EQ(src.Reads.front(), (TPoint{20, 5}));
  EXPECT_EQ(src.Reads.back(), (TPoint{0, 5}));
  src.Reads.clear();
  EXPECT_EQ(board_reader::ScanRightOn(src, 5), 0);
  ASSERT_EQ(src.Reads.size(), 21u) << "W - W div 2 + 1 reads";
  EXPECT_EQ(src.Reads.back(), (TPoint{40, 5}));
  src.Reads.clear();
  EXPECT_EQ(board_reader::ScanBottomOn(src, TPoint{3, 12}), 0);
  ASSERT_EQ(src.Reads.size(), 19u) << "H - top + 1 reads";
  EXPECT_EQ(src.Reads.back(), (TPoint{3, 30}));
}

namespace {

// A simple frame in a W x H silver picture: a face (yellow, white below) in the middle column
// above row top, a grey top side on row top from column left to right - 1, and a grey left side
// in column left from row top to bottom - 1.
struct TFrameCase {
  const char* Name;
  std::int32_t W, H, Top, Left, Right, Bottom;
  std::function<void(TPicture&)> Tweak;
  std::int32_t ExpectTop;
  TRect Expect;
};

TPicture FramePicture(const TFrameCase& c) {
  TPicture p(c.W, c.H, kSilver);
  const std::int32_t mid = c.W / 2;
  if (c.Top > 12) {
    p.FillRect(mid, 3, mid, 6, kYellow);
    p.FillRect(mid, 9, mid, 10, kWhite);
  }
  if (c.Right > c.Left) p.FillRect(c.Left, c.Top, c.Right - 1, c.Top, kGrey);
  if (c.Bottom > c.Top) p.FillRect(c.Left, c.Top, c.Left, c.Bottom - 1, kGrey);
  if (c.Tweak) c.Tweak(p);
  return p;
}

}  // namespace

TEST(FrameLocation, EdgeCases) {
  const TRect kEmpty{0, 0, 0, 0};
  const std::vector<TFrameCase> cases = {
      {"plain frame", 100, 120, 40, 10, 90, 110, nullptr, 40, {13, 43, 87, 107}},
      {"no yellow in the middle column", 100, 120, 40, 10, 90, 110,
       [](TPicture& p) { p.FillRect(50, 3, 50, 6, kSilver); }, 0, kEmpty},
      {"no silver below the white", 100, 120, 40, 10, 90, 110, [](TPicture& p) { p.FillRect(50, 11, 50, 119, kOther); },
       0, kEmpty},
      {"white only above the yellow", 100, 120, 40, 10, 90, 110,
       [](TPicture& p) {
         p.FillRect(50, 9, 50, 10, kSilver);
         p.FillRect(50, 0, 50, 1, kWhite);
       },
       0, kEmpty},
      {"silver run reaches the bottom edge", 100, 120, 40, 10, 90, 110,
       [](TPicture& p) { p.FillRect(50, 11, 50, 119, kSilver); }, 120, kEmpty},
      {"grey top side reaches column 0", 100, 120, 40, 0, 90, 110, nullptr, 40, kEmpty},
      {"grey top side reaches the right edge", 100, 120, 40, 10, 100, 110, nullptr, 40, {13, 43, 97, 107}},
      {"grey left side reaches the bottom edge", 100, 120, 40, 10, 90, 120, nullptr, 40, {13, 43, 87, 117}},
      {"single grey pixel", 100, 120, 40, 50, 51, 41, nullptr, 40, {53, 43, 48, 38}},
      {"grey one unit off is not the bevel", 100, 120, 40, 10, 90, 110,
       [](TPicture& p) { p.FillRect(10, 40, 89, 40, 0x00818080u); }, 40, kEmpty},
      {"odd width uses column W div 2", 101, 120, 40, 10, 90, 110, nullptr, 40, {13, 43, 87, 107}},
      {"0 x 0 capture", 0, 0, 0, 0, 0, 0, nullptr, 0, kEmpty},
  };
  for (const TFrameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THelper helper;
    THelperProbe::Picture(helper) = FramePicture(c);
    EXPECT_EQ(THelperProbe::ScanTop(helper), c.ExpectTop);
    const TRect rect = THelperProbe::LocateMapRect(helper);
    EXPECT_EQ(rect, c.Expect) << rect.Left << " " << rect.Top << " " << rect.Right << " " << rect.Bottom;
  }
}

TEST(FrameLocation, SingleGreyPixelScansAndTheirZeroSize) {
  THelper helper;
  TPicture& p = THelperProbe::Picture(helper);
  p.SetSize(100, 120, kSilver);
  p.FillRect(50, 3, 50, 6, kYellow);
  p.FillRect(50, 9, 50, 10, kWhite);
  p.SetPixel(50, 40, kGrey);
  EXPECT_EQ(THelperProbe::ScanLeft(helper, 40), 50);
  EXPECT_EQ(THelperProbe::ScanRight(helper, 40), 51);
  EXPECT_EQ(THelperProbe::ScanBottom(helper, TPoint{50, 40}), 41);
  THelperProbe::SetMapRect(helper, THelperProbe::LocateMapRect(helper));
  EXPECT_EQ(THelperProbe::CalcMapSize(helper), (TPoint{0, 0}));
}

TEST(FrameLocation, MapSizeDividesByTheCellSizeTowardZero) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const struct {
    TRect Rect;
    TPoint Size;
  } cases[] = {
      {{0, 0, 0, 0}, {0, 0}},         {{12, 55, 155, 198}, {9, 9}}, {{12, 55, 161, 198}, {9, 9}},
      {{12, 55, 491, 310}, {30, 16}}, {{0, 0, 15, 15}, {1, 1}},     {{0, 0, 14, 31}, {0, 2}},
      {{53, 43, 48, 38}, {0, 0}},     {{20, 20, 0, 0}, {-1, -1}},   {{kMin, kMin, kMax, kMax}, {268435456, 268435456}},
  };
  for (const auto& c : cases) {
    THelper helper;
    THelperProbe::SetMapRect(helper, c.Rect);
    EXPECT_EQ(THelperProbe::CalcMapSize(helper), c.Size)
        << c.Rect.Left << " " << c.Rect.Top << " " << c.Rect.Right << " " << c.Rect.Bottom;
  }
}

TEST(FrameLocation, LocatesTheBoardOfAPaintedClientArea) {
  const std::vector<std::vector<int>> codes(16, std::vector<int>(30, 9));
  THelper helper;
  THelperProbe::Picture(helper) = PaintBoard(codes);
  const TRect rect = THelperProbe::LocateMapRect(helper);
  EXPECT_EQ(rect, (TRect{12, 55, 12 + 480 - 1, 55 + 256 - 1}));
  THelperProbe::SetMapRect(helper, rect);
  EXPECT_EQ(THelperProbe::CalcMapSize(helper), (TPoint{30, 16}));
}
