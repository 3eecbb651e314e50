#include "app/picture_draw.h"

#include <algorithm>

namespace app {

TPicture DrawPicture(const TPicture& source, std::int32_t width, std::int32_t height, const TDrawOptions& options) {
  TPicture target(width, height, options.Background);
  const std::int32_t sw = source.Width(), sh = source.Height();
  if (sw == 0 || sh == 0 || target.Width() == 0 || target.Height() == 0) return target;
  const bool transparent = options.Transparent;
  const TColor key = source.Pixel(0, sh - 1);
  auto shown = [&](std::int32_t x, std::int32_t y) {
    const TColor c = source.Pixel(x, y);
    return transparent && c == key ? options.Background : c;
  };

  if (!options.Stretch) {
    const std::int32_t w = std::min(sw, target.Width()), h = std::min(sh, target.Height());
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < w; ++x) target.SetPixel(x, y, shown(x, y));
    return target;
  }

  // Area average: target pixel (x, y) covers source [x*sw/width, (x+1)*sw/width) in fixed point,
  // weighted by the covered fraction of each source pixel. Weights are in units of 1/(width*height).
  const std::int64_t tw = target.Width(), th = target.Height();
  for (std::int32_t y = 0; y < th; ++y) {
    const std::int64_t y0 = y * sh, y1 = (y + 1) * sh;  // in units of 1/th source pixels
    for (std::int32_t x = 0; x < tw; ++x) {
      const std::int64_t x0 = x * sw, x1 = (x + 1) * sw;  // in units of 1/tw source pixels
      std::uint64_t sum[3] = {0, 0, 0}, total = 0;
      for (std::int64_t sy = y0 / th; sy * th < y1; ++sy) {
        const std::int64_t wy = std::min(y1, (sy + 1) * th) - std::max(y0, sy * th);
        for (std::int64_t sx = x0 / tw; sx * tw < x1; ++sx) {
          const std::int64_t wx = std::min(x1, (sx + 1) * tw) - std::max(x0, sx * tw);
          const std::uint64_t weight = static_cast<std::uint64_t>(wx * wy);
          const TColor c = shown(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
          sum[0] += weight * (c & 0xFF);
          sum[1] += weight * ((c >> 8) & 0xFF);
          sum[2] += weight * ((c >> 16) & 0xFF);
          total += weight;
        }
      }
      TColor c = 0;
      for (int k = 0; k < 3; ++k) c |= static_cast<TColor>((sum[k] + total / 2) / total) << (8 * k);
      target.SetPixel(x, y, c);
    }
  }
  return target;
}

}  // namespace app
