// How the assistant looks at the game's picture, restated for the game's own tests: the colour
// table and signatures of its cell recognition and the top-down scan that finds the board.
#pragma once

#include <string>

#include "core/picture.h"

namespace sapper_test {

// The code the assistant reads for the cell whose top-left pixel is (x0, y0): it samples the
// cell's ninth pixel column, 17 rows from the cell's top.
inline int ReadCell(const TPicture& p, int x0, int y0, std::string* samples = nullptr) {
  std::string s;
  for (int k = 0; k <= 16; ++k) {
    switch (p.Pixel(x0 + 8, y0 + k)) {
      case 0xFF0000: return 1;
      case 0x008000: return 2;
      case 0x800000: return 4;
      case 0x000080: return 5;
      case 0x808000: return 6;
      case 0xFFFFFF: s += '9'; break;
      case 0xC0C0C0: s += '0'; break;
      case 0x808080: s += '8'; break;
      case 0x000000: s += '7'; break;
      case 0x0000FF: s += '3'; break;
      default: break;
    }
  }
  if (samples) *samples = s;
  static const struct {
    const char* Signature;
    int Code;
  } kSignatures[] = {{"990000000000", 9},  {"033003300330", 3},  {"077000077770", 7},  {"088008800880", 8},
                     {"777777777777", 10}, {"033333777770", 11}, {"070007770770", 12}, {"777777337777", 10}};
  for (const auto& sig : kSignatures)
    if (s.find(sig.Signature) != std::string::npos) return sig.Code;
  return 0;
}

// The row of the board's top bevel as the downward scan of the middle column finds it: after
// the first yellow, then a white, then silver, the first pixel that is not silver; 0 if none.
inline int ScanTop(const TPicture& p) {
  const unsigned run[3] = {0x00FFFF, 0xFFFFFF, 0xC0C0C0};
  int next = 0;
  const int x = p.Width() / 2;
  for (int y = 0; y <= p.Height(); ++y) {
    const unsigned c = p.Pixel(x, y);
    if (next < 3 && c == run[next]) {
      ++next;
    } else if (next == 3 && c != 0xC0C0C0) {
      return y;
    }
  }
  return 0;
}

}  // namespace sapper_test
