#include "picture.h"

#include <algorithm>

void TPicture::FillRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, TColor color) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, FWidth - 1);
  y1 = std::min(y1, FHeight - 1);
  if (x0 > x1) return;
  for (std::int32_t y = y0; y <= y1; ++y) std::fill(Row(y) + x0, Row(y) + x1 + 1, color);
}
