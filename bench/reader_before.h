// The board reader as it was before it took the colours of 16- and 15-bit screens and marked
// doubtful cells: exact colours only. Kept here, unchanged but for its namespace, so that the
// reader benchmark measures both in one run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "board.h"
#include "types.h"

namespace reader_before {

constexpr int kSamplesPerCell = 17;
constexpr int kSignatureLength = 12;

// The shared matching rule. Walks the pixels at positions first, first + step, ... up to last
// (inclusive), with a counter over the frame colours from index high down to index low. Each
// pixel first meets the colour at the counter (moving the counter down), then, once every
// colour is met, ends the walk when it differs from the stop colour cFRAME_COLORS[low].
// Returns true and the ending position in *at, or false when the line runs out.
template <class TPixelAt>
inline bool MatchRun(TPixelAt pixelAt, std::int32_t first, std::int32_t last, std::int32_t step, int low, int high,
                     std::int32_t* at) {
  if (step > 0 ? first > last : first < last) return false;
  const TColor stop = cFRAME_COLORS[low];
  int counter = high;
  for (std::int32_t i = first;; i += step) {
    const TColor color = pixelAt(i);
    if (counter >= low && color == cFRAME_COLORS[counter]) --counter;
    if (counter < low && color != stop) {
      *at = i;
      return true;
    }
    if (i == last) return false;
  }
}

// Down the middle column from row 0 to row H: yellow, white, then silver; gives the row of the
// first pixel after the silver that is not silver, or 0.
template <class TSource>
inline std::int32_t ScanTopOn(const TSource& src) {
  const std::int32_t x = src.Width() / 2;
  std::int32_t row = 0;
  return MatchRun([&](std::int32_t y) { return src.Pixel(x, y); }, 0, src.Height(), 1, 0, 2, &row) ? row : 0;
}

// Along row y, leftwards from the middle column to column 0: dark grey; gives the leftmost
// column of the grey run (the first pixel after it that is not grey, plus 1), or 0.
template <class TSource>
inline std::int32_t ScanLeftOn(const TSource& src, std::int32_t y) {
  std::int32_t column = 0;
  return MatchRun([&](std::int32_t x) { return src.Pixel(x, y); }, src.Width() / 2, 0, -1, 3, 3, &column) ? column + 1
                                                                                                          : 0;
}

// Along row y, rightwards from the middle column to column W: dark grey; gives the column one
// beyond the grey run, or 0.
template <class TSource>
inline std::int32_t ScanRightOn(const TSource& src, std::int32_t y) {
  std::int32_t column = 0;
  return MatchRun([&](std::int32_t x) { return src.Pixel(x, y); }, src.Width() / 2, src.Width(), 1, 4, 4, &column)
             ? column
             : 0;
}

// Down column corner.X from row corner.Y to row H: dark grey; gives the row one beyond the grey
// run, or 0.
template <class TSource>
inline std::int32_t ScanBottomOn(const TSource& src, TPoint corner) {
  std::int32_t row = 0;
  return MatchRun([&](std::int32_t y) { return src.Pixel(corner.X, y); }, corner.Y, src.Height(), 1, 5, 5, &row) ? row
                                                                                                                 : 0;
}

// The board rectangle (cells only, inclusive bounds), or the empty rectangle.
template <class TSource>
inline TRect LocateMapRectOn(const TSource& src) {
  const std::int32_t top = ScanTopOn(src);
  if (top == 0) return TRect{};
  const std::int32_t left = ScanLeftOn(src, top);
  if (left == 0) return TRect{};
  const std::int32_t right = ScanRightOn(src, top);
  if (right == 0) return TRect{};
  const std::int32_t bottom = ScanBottomOn(src, TPoint{left, top});
  if (bottom == 0) return TRect{};
  return TRect{left + cBEVEL_WIDTH, top + cBEVEL_WIDTH, right - cBEVEL_WIDTH, bottom - cBEVEL_WIDTH};
}

// The board size in cells: (Right - Left + 1) div 16 by (Bottom - Top + 1) div 16, truncating
// toward zero. Computed in 64 bits so that no rectangle overflows; the result always fits.
inline TPoint MapSizeOf(const TRect& r) {
  const std::int64_t w = static_cast<std::int64_t>(r.Right) - r.Left + 1;
  const std::int64_t h = static_cast<std::int64_t>(r.Bottom) - r.Top + 1;
  return TPoint{static_cast<std::int32_t>(w / cCELL_SIZE), static_cast<std::int32_t>(h / cCELL_SIZE)};
}

// The seven signatures in the order they are tried, and their codes.
struct TSignature {
  const char* Text;
  std::uint8_t Code;
};
constexpr TSignature kSignatures[7] = {
    {"990000000000", 9},  {"033003300330", 3},  {"077000077770", 7},  {"088008800880", 8},
    {"777777777777", 10}, {"033333777770", 11}, {"070007770770", 12},
};

// What one sample's colour means: a deciding colour gives its code (1, 2, 4, 5, 6), a pattern
// colour gives its digit ('9', '0', '8', '7', '3'); anything else gives neither.
struct TSampleMeaning {
  std::uint8_t Code;  // non-zero: decides the cell
  char Digit;         // non-zero: appended to the sample string
};

struct TColorMeaning {
  TColor Color;
  TSampleMeaning Meaning;
};
constexpr TColorMeaning kCellColors[10] = {
    {0x00FF0000u, {1, 0}},    // blue
    {0x00008000u, {2, 0}},    // green
    {0x00800000u, {4, 0}},    // navy
    {0x00000080u, {5, 0}},    // maroon
    {0x00808000u, {6, 0}},    // teal
    {0x00FFFFFFu, {0, '9'}},  // white
    {0x00C0C0C0u, {0, '0'}},  // silver
    {0x00808080u, {0, '8'}},  // grey
    {0x00000000u, {0, '7'}},  // black
    {0x000000FFu, {0, '3'}},  // red
};

// The ten colours are looked up in a table of 16 slots by a multiplicative hash that gives each
// of them a slot of its own (checked at compile time); a colour is only taken when it equals its
// slot's colour exactly. This keeps the per-pixel work to one multiply, one load and one compare.
constexpr std::uint32_t kColorHashFactor = 0xB54CDA27u;
constexpr unsigned ColorSlot(TColor color) { return static_cast<std::uint32_t>(color * kColorHashFactor) >> 28; }

struct TColorTable {
  TColorMeaning Slots[16];
  bool Distinct;
};
constexpr TColorTable MakeColorTable() {
  TColorTable table{};
  for (TColorMeaning& slot : table.Slots) slot = TColorMeaning{0xFFFFFFFFu, {0, 0}};
  table.Distinct = true;
  for (const TColorMeaning& entry : kCellColors) {
    TColorMeaning& slot = table.Slots[ColorSlot(entry.Color)];
    if (slot.Meaning.Code != 0 || slot.Meaning.Digit != 0) table.Distinct = false;
    slot = entry;
  }
  return table;
}
constexpr TColorTable kColorTable = MakeColorTable();
static_assert(kColorTable.Distinct, "every cell colour needs a slot of its own");

inline TSampleMeaning MeaningOf(TColor color) {
  const TColorMeaning& slot = kColorTable.Slots[ColorSlot(color)];
  return slot.Color == color ? slot.Meaning : TSampleMeaning{0, 0};
}

// The code of a sample string (length at most 17) that no deciding colour decided: the first
// signature, in signature order, found anywhere in it, else 0.
inline std::uint8_t CodeOfSamples(const char* samples, int length) {
  if (length < kSignatureLength) return 0;
  for (const TSignature& signature : kSignatures) {
    for (int start = 0; start + kSignatureLength <= length; ++start) {
      if (std::memcmp(samples + start, signature.Text, kSignatureLength) == 0) return signature.Code;
    }
  }
  return 0;
}

// Reads one cell from the 17 samples at column x, rows y0 .. y0 + 16. The sample string lives in
// a fixed buffer on the stack.
template <class TSource>
inline std::uint8_t ReadCellOn(const TSource& src, std::int32_t x, std::int32_t y0) {
  char samples[kSamplesPerCell];
  int length = 0;
  for (int k = 0; k < kSamplesPerCell; ++k) {
    const TSampleMeaning meaning = MeaningOf(src.Pixel(x, y0 + k));
    if (meaning.Code != 0) return meaning.Code;
    samples[length] = meaning.Digit;  // kept only when it is a digit
    length += meaning.Digit != 0;
  }
  return CodeOfSamples(samples, length);
}

// Reads every board cell, columns outer and rows inner, into map[r][c] for c in 1..size.X and r
// in 1..size.Y; rect.Left and rect.Top place the top-left cell. TMap is indexable as
// map[row][column] with size() on both levels; a cell that the map does not hold is not stored,
// and a cell whose sample column lies beyond the 32-bit coordinates reads as if outside (0).
template <class TSource, class TMap>
inline void ReadCellsOn(const TSource& src, const TRect& rect, TPoint size, TMap& map) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  for (std::int32_t c = 1; c <= size.X; ++c) {
    const std::int64_t x = static_cast<std::int64_t>(rect.Left) + static_cast<std::int64_t>(cCELL_SIZE) * (c - 1) + 8;
    for (std::int32_t r = 1; r <= size.Y; ++r) {
      if (static_cast<std::size_t>(r) >= map.size() || static_cast<std::size_t>(c) >= map[r].size()) continue;
      const std::int64_t y0 = static_cast<std::int64_t>(rect.Top) + static_cast<std::int64_t>(cCELL_SIZE) * (r - 1);
      std::uint8_t code = 0;
      if (x >= kMin && x <= kMax && y0 >= kMin && y0 + kSamplesPerCell - 1 <= kMax)
        code = ReadCellOn(src, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y0));
      map[r][c] = code;
    }
  }
}

}  // namespace reader_before
