// Small value types shared by the board reader, the solver and the platform layers.
#pragma once

#include <cstdint>

// A window handle as the game and the assistant pass it around: 32 bits, 0 means no window.
// (Windows keeps only 32 significant bits in a window handle, also on 64-bit Windows.)
using TWindowHandle = std::uint32_t;

// A colour value laid out 0x00BBGGRR: red in the low byte, blue in the third.
using TColor = std::uint32_t;

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

inline bool operator==(const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; }
inline bool operator!=(const TPoint& a, const TPoint& b) { return !(a == b); }
inline bool operator==(const TRect& a, const TRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
inline bool operator!=(const TRect& a, const TRect& b) { return !(a == b); }

// The mouse messages the assistant sends and the stand-in game reads, with the values Windows
// gives them.
constexpr std::uint32_t cWM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t cWM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t cWM_LBUTTONUP = 0x0202;
constexpr std::uint32_t cWM_RBUTTONDOWN = 0x0204;
constexpr std::uint32_t cWM_RBUTTONUP = 0x0205;
constexpr std::uint32_t cWM_MBUTTONDOWN = 0x0207;
constexpr std::uint32_t cWM_MBUTTONUP = 0x0208;
constexpr std::uint32_t cMK_LBUTTON = 0x0001;
constexpr std::uint32_t cMK_RBUTTON = 0x0002;
constexpr std::uint32_t cMK_MBUTTON = 0x0010;

// lParam of a mouse message: x in the low word, y in the high word, each its low 16 bits.
inline std::uint32_t MakePointParam(std::int32_t x, std::int32_t y) {
  return (static_cast<std::uint32_t>(x) & 0xFFFFu) | ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16);
}
// The signed client coordinates of a mouse message's lParam.
inline std::int32_t PointParamX(std::uint32_t lParam) { return static_cast<std::int16_t>(lParam & 0xFFFFu); }
inline std::int32_t PointParamY(std::uint32_t lParam) { return static_cast<std::int16_t>(lParam >> 16); }
