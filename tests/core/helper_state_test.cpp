// The helper right after construction, its neighbour table, and binding and capture through the
// tests' platform.
#include <gtest/gtest.h>

#include "core/prj_class.h"
#include "test_platform.h"
#include "helper_probe.h"

TEST(HelperCreate, StartsUnboundEmptyAndInStartMode) {
  TTestPlatform platform;
  THelper helper(platform);
  EXPECT_EQ(THelperProbe::EmptyRect(helper), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(helper.GameHWND(), 0u);
  EXPECT_EQ(helper.GameMapRect(), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(helper.GameMapSize(), (TPoint{0, 0}));
  EXPECT_EQ(THelperProbe::StoredMode(helper), hmStart);
  EXPECT_TRUE(helper.BoardMap().empty());
  EXPECT_EQ(helper.BMP().Width(), 0);
  EXPECT_EQ(helper.BMP().Height(), 0);
  EXPECT_EQ(platform.Finds, 0) << "creating a helper must not look for the game";
}

TEST(HelperCreate, NeighbourOffsetsRunClockwiseFromUpperLeft) {
  THelper helper;
  const TPoint expected[8] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(THelperProbe::Offset(helper, i), expected[i]) << "index " << i;
}

TEST(HelperBinding, WrittenValueIsIgnoredAndWindowIsLookedUpByTitle) {
  TTestPlatform platform;
  THelper helper(platform);
  helper.SetGameHWND(0xBEEF);
  EXPECT_EQ(helper.GameHWND(), platform.Handle);
  platform.Open = false;
  helper.SetGameHWND(0x1234);
  EXPECT_EQ(helper.GameHWND(), 0u) << "no window with the title: the handle is 0, not the value written";
}

TEST(HelperBinding, OtherTitlesAreNotFound) {
  TTestPlatform platform;
  platform.Title = L"Minesweeper";
  THelper helper(platform);
  helper.SetGameHWND(0);
  EXPECT_EQ(helper.GameHWND(), 0u);
}

TEST(HelperCapture, CopiesTheClientAreaAtItsSizeAndReadsOutsideAsInvalid) {
  TPicture client(7, 5, 0x00C0C0C0);
  client.SetPixel(0, 0, 0x000000FF);
  client.SetPixel(6, 4, 0x00FF0000);
  TTestPlatform platform(client);
  THelper helper(platform);
  helper.SetGameHWND(0);
  EXPECT_EQ(helper.GameClientRect(), (TRect{0, 0, 7, 5}));
  EXPECT_EQ(helper.Width(), 7);
  EXPECT_EQ(helper.Height(), 5);
  THelperProbe::Capture(helper);
  const TPicture& bmp = helper.BMP();
  ASSERT_EQ(bmp.Width(), 7);
  ASSERT_EQ(bmp.Height(), 5);
  EXPECT_EQ(bmp, platform.Picture());
  EXPECT_EQ(bmp.Pixel(7, 0), 0xFFFFFFFFu) << "column Width lies outside";
  EXPECT_EQ(bmp.Pixel(0, 5), 0xFFFFFFFFu) << "row Height lies outside";
  EXPECT_EQ(bmp.Pixel(-1, 2), 0xFFFFFFFFu);
  EXPECT_EQ(bmp.Pixel(3, -1), 0xFFFFFFFFu);
}

TEST(HelperCapture, WithoutAWindowTheClientIsEmptyAndNothingIsCopied) {
  TTestPlatform platform(TPicture(7, 5, 0x00C0C0C0));
  platform.Open = false;
  THelper helper(platform);
  helper.SetGameHWND(0);
  EXPECT_EQ(helper.GameClientRect(), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(helper.Width(), 0);
  EXPECT_EQ(helper.Height(), 0);
  THelperProbe::Capture(helper);
  EXPECT_EQ(helper.BMP().Width(), 0);
  EXPECT_EQ(helper.BMP().Height(), 0);
  EXPECT_EQ(helper.BMP().Pixel(0, 0), 0xFFFFFFFFu);
}

TEST(HelperCapture, FollowsTheWindowSizeFromOneCaptureToTheNext) {
  TTestPlatform platform(TPicture(20, 10, 0x00FFFFFF));
  THelper helper(platform);
  helper.SetGameHWND(0);
  THelperProbe::Capture(helper);
  platform.SetPicture(TPicture(4, 3, 0x00808080));
  THelperProbe::Capture(helper);
  EXPECT_EQ(helper.BMP(), platform.Picture());
}

TEST(Picture, ReadsOutsideGiveInvalidColourAndWritesOutsideAreIgnored) {
  TPicture p(3, 2, 0x00123456);
  p.SetPixel(3, 0, 0);
  p.SetPixel(-1, 0, 0);
  p.SetPixel(2, 1, 0x00ABCDEF);
  EXPECT_EQ(p.Pixel(2, 1), 0x00ABCDEFu);
  EXPECT_EQ(p.Pixel(0, 0), 0x00123456u);
  EXPECT_EQ(p.Pixel(3, 1), TPicture::cOUTSIDE);
  EXPECT_EQ(p.Pixel(0, 2), TPicture::cOUTSIDE);
  p.SetSize(-5, 4);
  EXPECT_EQ(p.Width(), 0);
  EXPECT_EQ(p.Height(), 4);
  EXPECT_EQ(p.Pixel(0, 0), TPicture::cOUTSIDE);
}

TEST(Picture, FillRectClipsToThePicture) {
  TPicture p(4, 4, 0);
  p.FillRect(-3, 2, 10, 10, 7);
  p.FillRect(5, 0, 9, 1, 9);  // wholly outside: nothing
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(p.Pixel(x, y), y >= 2 ? 7u : 0u) << x << "," << y;
}
