// Test pictures for the board reader: sample columns written as letters, and a whole client area
// with a board in the game's geometry (cells at (12, 55), bevel 3 pixels, face above).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/picture.h"

namespace fixture {

constexpr TColor kSilver = 0x00C0C0C0u;
constexpr TColor kWhite = 0x00FFFFFFu;
constexpr TColor kYellow = 0x0000FFFFu;
constexpr TColor kGrey = 0x00808080u;
constexpr TColor kBlack = 0x00000000u;
constexpr TColor kOther = 0x00123456u;  // none of the colours the reader looks for

// One letter per pixel: W white, S silver, G grey, K black, R red, B blue, g green, N navy,
// M maroon, T teal, Y yellow, '.' an unlisted colour, 'x' silver off by one, 'b' blue off by one.
inline TColor ColourOf(char letter) {
  switch (letter) {
    case 'W': return kWhite;
    case 'S': return kSilver;
    case 'G': return kGrey;
    case 'K': return kBlack;
    case 'R': return 0x000000FFu;
    case 'B': return 0x00FF0000u;
    case 'g': return 0x00008000u;
    case 'N': return 0x00800000u;
    case 'M': return 0x00000080u;
    case 'T': return 0x00808000u;
    case 'Y': return kYellow;
    case 'x': return 0x00C0C0C1u;
    case 'b': return 0x00FE0000u;
    default: return kOther;
  }
}

// A colour as a screen of 16 or 15 bits per pixel gives it back when it is copied: each channel
// kept in its top 5 bits (green in 6 when green6: a 5-6-5 screen), then widened to 8 bits again
// with zero bits, or by repeating its top bits when repeat.
inline TColor ReducedForm(TColor color, bool green6, bool repeat) {
  TColor out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned bits = shift == 8 && green6 ? 6 : 5;
    const unsigned kept = ((color >> shift) & 0xFFu) >> (8 - bits);
    unsigned widened = kept << (8 - bits);
    if (repeat) widened |= kept >> (bits - (8 - bits));
    out |= static_cast<TColor>(widened) << shift;
  }
  return out;
}

// The four ways a 16- or 15-bit screen gives colours back.
struct TScreenForm {
  const char* Name;
  bool Green6;
  bool Repeat;
};
constexpr TScreenForm kScreenForms[4] = {
    {"5-6-5, widened with zero bits", true, false},
    {"5-6-5, widened by repeating the top bits", true, true},
    {"5-5-5, widened with zero bits", false, false},
    {"5-5-5, widened by repeating the top bits", false, true},
};

// Every pixel of a picture in its reduced form.
inline TPicture Reduced(const TPicture& picture, const TScreenForm& form) {
  TPicture out = picture;
  for (std::int32_t y = 0; y < out.Height(); ++y) {
    TColor* row = out.Row(y);
    for (std::int32_t x = 0; x < out.Width(); ++x) row[x] = ReducedForm(row[x], form.Green6, form.Repeat);
  }
  return out;
}

// Paints letters down column x from row y.
inline void PaintColumn(TPicture& p, std::int32_t x, std::int32_t y, const std::string& letters) {
  for (std::size_t i = 0; i < letters.size(); ++i)
    p.SetPixel(x, y + static_cast<std::int32_t>(i), ColourOf(letters[i]));
}

// The 16 rows of a cell's middle column for a cell code, as the game draws such a cell: closed
// cells raised (white above, grey below), open cells with a grey grid line on top.
inline std::string CellColumn(int code) {
  switch (code) {
    case 0: return "GSSSSSSSSSSSSSSS";
    case 1: return "GSSSBBBBBBBBSSSS";
    case 2: return "GSSSgggggggggSSS";
    case 3:
      return "GS"
             "SRRSSRRSSRRS"
             "SS";
    case 4: return "GSSSNNNNNNNNNSSS";
    case 5: return "GSSSMMMMMMMMMSSS";
    case 6: return "GSSSTTTTTTTTTSSS";
    case 7:
      return "GS"
             "SKKSSSSKKKKS"
             "SS";
    case 8:
      return "GS"
             "SGGSSGGSSGGS"
             "SS";
    case 9:
      return "WW"
             "SSSSSSSSSSSS"
             "GG";
    case 10:
      return "GS"
             "KKKKKKKKKKKK"
             "SS";
    case 11:
      return "WW"
             "SRRRRRKKKKKS"
             "GG";
    case 12:
      return "WW"
             "SKSSSKKKSKKS"
             "GG";
    default: return "................";
  }
}

// A client area of (16X + 26) x (16Y + 68) pixels: silver, a yellow face with white below it in
// the middle column, a dark-grey bevel whose top row is 52 and left column 9, and the cells from
// (12, 55) with their middle columns painted for codes[r][c] (rows of X codes each).
inline TPicture PaintBoard(const std::vector<std::vector<int>>& codes) {
  const std::int32_t rows = static_cast<std::int32_t>(codes.size());
  const std::int32_t columns = rows > 0 ? static_cast<std::int32_t>(codes[0].size()) : 0;
  const std::int32_t width = 16 * columns + 26;
  const std::int32_t height = 16 * rows + 68;
  TPicture p(width, height, kSilver);
  const std::int32_t mid = width / 2;
  p.FillRect(mid - 12, 15, mid + 12, 38, kBlack);
  p.FillRect(mid - 11, 16, mid + 11, 37, kYellow);
  p.FillRect(0, 0, width - 1, 2, kWhite);
  p.FillRect(0, 44, width - 1, 45, kWhite);
  // Bevel: dark grey on top and left, white on right and bottom; the grey sides stop one pixel
  // short of the outer corners.
  const std::int32_t right = 12 + 16 * columns + 2;  // outer right column
  const std::int32_t bottom = 55 + 16 * rows + 2;    // outer bottom row
  p.FillRect(9, 52, right, bottom, kWhite);
  p.FillRect(9, 52, right - 1, 54, kGrey);
  p.FillRect(9, 52, 11, bottom - 1, kGrey);
  p.FillRect(12, 55, right - 3, bottom - 3, kSilver);
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 0; c < columns; ++c) PaintColumn(p, 12 + 16 * c + 8, 55 + 16 * r, CellColumn(codes[r][c]));
  return p;
}

}  // namespace fixture
