/*
 * Bulk fills and copies by row, clipped before a row pointer is used.
 */
#include "picture.h"

#include <algorithm>

void TPicture::FillRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, TColor color) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, FWidth - 1);
  y1 = std::min(y1, FHeight - 1);
  // Only x needs this test: with y0 > y1 the loop makes no pass.
  if (x0 > x1) return;
  // x1 is inclusive: 2 to 4 fills three pixels.
  for (std::int32_t y = y0; y <= y1; ++y) std::fill(Row(y) + x0, Row(y) + x1 + 1, color);
}

void TPicture::CopyFrom(const TPicture& source) {
  const std::int32_t width = std::min(FWidth, source.FWidth);
  const std::int32_t height = std::min(FHeight, source.FHeight);
  for (std::int32_t y = 0; y < height; ++y) std::copy_n(source.Row(y), width, Row(y));
}
