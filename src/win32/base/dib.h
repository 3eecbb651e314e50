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

}  // namespace win
