#include "win32/base/dib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "win32/base/scoped.h"

namespace win {

BITMAPINFO TopDownDibInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

bool ReadBitmap(HBITMAP bitmap, TPicture& picture) {
  BITMAP info{};
  ::GetObjectW(bitmap, sizeof(info), &info);
  const int width = info.bmWidth, height = std::abs(info.bmHeight);
  BITMAPINFO request = TopDownDibInfo(width, height);
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(width) * height);
  {
    TScopedGetDC screen(nullptr);
    if (::GetDIBits(screen.Get(), bitmap, 0, height, bits.data(), &request, DIB_RGB_COLORS) != height) return false;
  }
  picture.SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, ColorFromDibPixel(bits[static_cast<std::size_t>(y) * width + x]));
  return true;
}

void PaintPicture(HDC dc, const TPicture& picture, std::vector<std::uint32_t>& bits) {
  const int w = picture.Width(), h = picture.Height();
  if (w <= 0 || h <= 0) return;
  bits.resize(static_cast<std::size_t>(w) * h);
  const TColor* source = picture.Data();
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = ColorFromDibPixel(source[i]);
  BITMAPINFO info = TopDownDibInfo(w, h);
  ::SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, bits.data(), &info, DIB_RGB_COLORS);
}

void PaintPictureArea(HDC dc, const TPicture& picture, const TRect& area, std::vector<std::uint32_t>& bits) {
  const int left = std::max(area.Left, 0), top = std::max(area.Top, 0);
  const int right = std::min(area.Right, picture.Width() - 1), bottom = std::min(area.Bottom, picture.Height() - 1);
  const int w = right - left + 1, h = bottom - top + 1;
  if (w <= 0 || h <= 0) return;
  bits.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const TColor* source = picture.Row(top + y) + left;
    std::uint32_t* target = bits.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) target[x] = ColorFromDibPixel(source[x]);
  }
  BITMAPINFO info = TopDownDibInfo(w, h);
  ::SetDIBitsToDevice(dc, left, top, w, h, 0, 0, 0, h, bits.data(), &info, DIB_RGB_COLORS);
}

bool TDibSurface::Ensure(int width, int height) {
  if (FDC && width == FWidth && height == FHeight) return true;
  Free();
  if (width <= 0 || height <= 0) return false;
  FDC = ::CreateCompatibleDC(nullptr);
  if (!FDC) return false;
  BITMAPINFO info = TopDownDibInfo(width, height);
  void* bits = nullptr;
  FDib = ::CreateDIBSection(FDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  FPrevious = FDib && bits ? ::SelectObject(FDC, FDib) : nullptr;
  if (!FPrevious || FPrevious == HGDI_ERROR) {
    FPrevious = nullptr;
    Free();
    return false;
  }
  FBits = static_cast<std::uint32_t*>(bits);
  FWidth = width;
  FHeight = height;
  return true;
}

void TDibSurface::Clear() {
  if (FBits) std::memset(FBits, 0, static_cast<std::size_t>(FWidth) * FHeight * 4);
}

void TDibSurface::Free() {
  if (FPrevious) ::SelectObject(FDC, FPrevious);
  if (FDib) ::DeleteObject(FDib);
  if (FDC) ::DeleteDC(FDC);
  FDC = nullptr;
  FDib = nullptr;
  FPrevious = nullptr;
  FBits = nullptr;
  FWidth = FHeight = 0;
}

}  // namespace win
