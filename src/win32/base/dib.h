// Device-independent bitmaps: the 32-bit top-down form in which pictures cross to and from GDI.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/picture.h"

namespace win {

// The header of a 32-bit top-down device-independent bitmap (row 0 is the top row), uncompressed:
// each pixel one 0x00RRGGBB value.
BITMAPINFO TopDownDibInfo(int width, int height);

// Converts a DIB's 32-bit pixel (bytes B, G, R, A in memory) into a colour value 0x00BBGGRR. The
// swap is its own inverse, so it also turns a colour value into a DIB pixel.
inline TColor ColorFromDibPixel(std::uint32_t bgra) {
  return ((bgra & 0x000000FFu) << 16) | (bgra & 0x0000FF00u) | ((bgra & 0x00FF0000u) >> 16);
}

// Reads a bitmap's pixels into picture (its size becomes the bitmap's); false when GDI does not
// give every row.
bool ReadBitmap(HBITMAP bitmap, TPicture& picture);

// Draws the picture at the DC's origin, unscaled; bits is the caller's buffer for the DIB's
// pixels, kept so that a picture drawn again needs no new memory. An empty picture draws nothing.
void PaintPicture(HDC dc, const TPicture& picture, std::vector<std::uint32_t>& bits);

// Draws one rectangle of the picture (inclusive bounds, clipped to the picture) at the same place
// on the DC, unscaled; bits as above.
void PaintPictureArea(HDC dc, const TPicture& picture, const TRect& area, std::vector<std::uint32_t>& bits);

// A memory DC with a 32-bit top-down DIB section selected into it, into which a copy is drawn
// and whose memory is then read: made once and kept from one copy to the next, made again only
// when the size asked for changes. Freed when the object goes.
class TDibSurface {
 public:
  TDibSurface() = default;
  ~TDibSurface() { Free(); }
  TDibSurface(const TDibSurface&) = delete;
  TDibSurface& operator=(const TDibSurface&) = delete;
  // Makes the surface width x height (both above 0) unless it is so already; false when GDI
  // cannot, and then there is no surface.
  bool Ensure(int width, int height);
  HDC DC() const { return FDC; }
  // Sets every pixel to 0, as in a DIB section just made: a copy that leaves some pixels
  // unwritten (a source partly beyond the screen) must not show the last copy's there.
  void Clear();
  // Row y of the DIB's memory, width pixels, each 0x00RRGGBB; read it after GdiFlush.
  const std::uint32_t* Row(int y) const { return FBits + static_cast<std::size_t>(y) * FWidth; }

 private:
  void Free();
  HDC FDC = nullptr;
  HBITMAP FDib = nullptr;
  HGDIOBJ FPrevious = nullptr;
  std::uint32_t* FBits = nullptr;
  int FWidth = 0, FHeight = 0;
};

}  // namespace win
