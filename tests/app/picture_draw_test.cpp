// How a picture control turns its bitmap into the pixels it shows.
#include "app/picture_draw.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor kFace = 0x00C8D0D4u;

TEST(DrawPicture, UnscaledKeepsPixelsAndShowsTheBackgroundThroughTheKeyColour) {
  TPicture source(3, 2);
  const TColor key = 0x00010203u;
  // row 0: A key B; row 1: key (the lower-left pixel) C key
  const TColor a = 0x00112233u, b = 0x00445566u, c = 0x00778899u;
  source.SetPixel(0, 0, a), source.SetPixel(1, 0, key), source.SetPixel(2, 0, b);
  source.SetPixel(0, 1, key), source.SetPixel(1, 1, c), source.SetPixel(2, 1, key);
  app::TDrawOptions options;
  options.Background = kFace;
  options.Transparent = true;
  const TPicture shown = app::DrawPicture(source, 4, 3, options);
  const TColor want[3][4] = {{a, kFace, b, kFace}, {kFace, c, kFace, kFace}, {kFace, kFace, kFace, kFace}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(shown.Pixel(x, y), want[y][x]) << x << "," << y;

  options.Transparent = false;
  const TPicture opaque = app::DrawPicture(source, 2, 2, options);
  EXPECT_EQ(opaque.Pixel(1, 0), key);
  EXPECT_EQ(opaque.Pixel(0, 1), key);
}

TEST(DrawPicture, ScaledAveragesTheCoveredSourcePixels) {
  // 4 x 2 source into 2 x 1: each target pixel averages a 2 x 2 block; key pixels count as the
  // background.
  TPicture source(4, 2, 0x00000000u);
  source.SetPixel(0, 1, 0x00101010u);  // the key colour
  source.SetPixel(0, 0, 0x00402000u);
  source.SetPixel(1, 0, 0x00000000u);
  source.SetPixel(1, 1, 0x00000080u);
  source.FillRect(2, 0, 3, 1, 0x00FFFFFFu);
  app::TDrawOptions options;
  options.Stretch = true;
  options.Transparent = true;
  options.Background = 0x00804000u;
  const TPicture shown = app::DrawPicture(source, 2, 1, options);
  // Left block: 0x402000, 0x000000, background 0x804000, 0x000080 -> per channel rounded means.
  const unsigned r = (0x00 + 0x00 + 0x00 + 0x80 + 2) / 4, g = (0x20 + 0x00 + 0x40 + 0x00 + 2) / 4,
                 b = (0x40 + 0x00 + 0x80 + 0x00 + 2) / 4;
  EXPECT_EQ(shown.Pixel(0, 0), r | (g << 8) | (b << 16));
  EXPECT_EQ(shown.Pixel(1, 0), 0x00FFFFFFu);
}

TEST(DrawPicture, ScaledFromAHundredToFortyEightKeepsFlatColoursExact) {
  app::TDrawOptions options;
  options.Stretch = true;
  options.Transparent = true;
  options.Background = kFace;
  TPicture allKey(100, 100, 0x00404040u);
  EXPECT_EQ(app::DrawPicture(allKey, 48, 48, options), TPicture(48, 48, kFace));
  TPicture flat(100, 100, 0x00336699u);
  flat.SetPixel(0, 99, 0x00404040u);  // only the key pixel differs: it lands in the corner
  const TPicture shown = app::DrawPicture(flat, 48, 48, options);
  EXPECT_EQ(shown.Pixel(47, 0), 0x00336699u);
  EXPECT_EQ(shown.Pixel(20, 30), 0x00336699u);
  EXPECT_NE(shown.Pixel(0, 47), 0x00336699u);
}

}  // namespace
