// Small scoped owners of GDI resources: each gives its resource back when it goes out of scope,
// on every path, exceptions included.
#pragma once

#include <windows.h>

namespace win {

// The header of a 32-bit top-down device-independent bitmap (row 0 is the top row), uncompressed:
// each pixel one 0x00RRGGBB value.
inline BITMAPINFO TopDownDibInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A window's device context from GetDC, given back with ReleaseDC.
class TScopedGetDC {
 public:
  explicit TScopedGetDC(HWND window) : FWindow(window), FDC(::GetDC(window)) {}
  ~TScopedGetDC() {
    if (FDC) ::ReleaseDC(FWindow, FDC);
  }
  TScopedGetDC(const TScopedGetDC&) = delete;
  TScopedGetDC& operator=(const TScopedGetDC&) = delete;
  HDC Get() const { return FDC; }
  explicit operator bool() const { return FDC != nullptr; }

 private:
  HWND FWindow;
  HDC FDC;
};

// A memory device context from CreateCompatibleDC, deleted with DeleteDC.
class TScopedMemDC {
 public:
  explicit TScopedMemDC(HDC compatible) : FDC(::CreateCompatibleDC(compatible)) {}
  ~TScopedMemDC() {
    if (FDC) ::DeleteDC(FDC);
  }
  TScopedMemDC(const TScopedMemDC&) = delete;
  TScopedMemDC& operator=(const TScopedMemDC&) = delete;
  HDC Get() const { return FDC; }
  explicit operator bool() const { return FDC != nullptr; }

 private:
  HDC FDC;
};

// Any GDI object that DeleteObject frees (bitmap, brush, font, pen).
template <typename T>
class TScopedGdiObject {
 public:
  TScopedGdiObject() = default;
  explicit TScopedGdiObject(T object) : FObject(object) {}
  ~TScopedGdiObject() { Reset(); }
  TScopedGdiObject(const TScopedGdiObject&) = delete;
  TScopedGdiObject& operator=(const TScopedGdiObject&) = delete;
  TScopedGdiObject(TScopedGdiObject&& other) noexcept : FObject(other.FObject) { other.FObject = nullptr; }
  TScopedGdiObject& operator=(TScopedGdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      FObject = other.FObject;
      other.FObject = nullptr;
    }
    return *this;
  }
  void Reset(T object = nullptr) {
    if (FObject) ::DeleteObject(FObject);
    FObject = object;
  }
  T Get() const { return FObject; }
  explicit operator bool() const { return FObject != nullptr; }

 private:
  T FObject = nullptr;
};

using TScopedBitmap = TScopedGdiObject<HBITMAP>;
using TScopedBrush = TScopedGdiObject<HBRUSH>;
using TScopedFont = TScopedGdiObject<HFONT>;

// Selects an object into a DC and selects the previous one back when it goes out of scope, so
// that the object can be deleted afterwards.
class TScopedSelect {
 public:
  TScopedSelect(HDC dc, HGDIOBJ object) : FDC(dc), FPrevious(dc && object ? ::SelectObject(dc, object) : nullptr) {}
  ~TScopedSelect() {
    if (FPrevious && FPrevious != HGDI_ERROR) ::SelectObject(FDC, FPrevious);
  }
  TScopedSelect(const TScopedSelect&) = delete;
  TScopedSelect& operator=(const TScopedSelect&) = delete;
  bool Ok() const { return FPrevious != nullptr && FPrevious != HGDI_ERROR; }

 private:
  HDC FDC;
  HGDIOBJ FPrevious;
};

}  // namespace win
