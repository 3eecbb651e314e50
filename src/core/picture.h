// A picture of W x H colour values (0x00BBGGRR), row by row from the top-left pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "types.h"

class TPicture {
 public:
  // What a read outside the picture gives; it equals no colour (white is 0x00FFFFFF).
  static constexpr TColor cOUTSIDE = 0xFFFFFFFFu;

  TPicture() = default;
  TPicture(std::int32_t width, std::int32_t height, TColor fill = 0) { SetSize(width, height, fill); }

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }

  // Resizes to width x height (a negative count counts as 0); every pixel becomes fill.
  void SetSize(std::int32_t width, std::int32_t height, TColor fill = 0) {
    FWidth = width > 0 ? width : 0;
    FHeight = height > 0 ? height : 0;
    FPixels.assign(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), fill);
  }

  bool Contains(std::int32_t x, std::int32_t y) const {
    return static_cast<std::uint32_t>(x) < static_cast<std::uint32_t>(FWidth) &&
           static_cast<std::uint32_t>(y) < static_cast<std::uint32_t>(FHeight);
  }

  // The colour at (x, y), or cOUTSIDE for a point outside the picture.
  TColor Pixel(std::int32_t x, std::int32_t y) const {
    return Contains(x, y) ? FPixels[static_cast<std::size_t>(y) * FWidth + x] : cOUTSIDE;
  }

  // Writes one pixel; a point outside the picture is ignored.
  void SetPixel(std::int32_t x, std::int32_t y, TColor color) {
    if (Contains(x, y)) FPixels[static_cast<std::size_t>(y) * FWidth + x] = color;
  }

  // Fills the rectangle [x0, x1] x [y0, y1] (inclusive), clipped to the picture.
  void FillRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, TColor color);

  // Copies each pixel of source to the same place here, as far as both pictures reach; the pixels
  // beyond source stay as they were (a capture of a window smaller than the picture).
  void CopyFrom(const TPicture& source);

  TColor* Data() { return FPixels.data(); }
  const TColor* Data() const { return FPixels.data(); }
  TColor* Row(std::int32_t y) { return FPixels.data() + static_cast<std::size_t>(y) * FWidth; }
  const TColor* Row(std::int32_t y) const { return FPixels.data() + static_cast<std::size_t>(y) * FWidth; }

  bool operator==(const TPicture& other) const {
    return FWidth == other.FWidth && FHeight == other.FHeight && FPixels == other.FPixels;
  }
  bool operator!=(const TPicture& other) const { return !(*this == other); }

 private:
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  std::vector<TColor> FPixels;
};
