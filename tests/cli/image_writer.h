// Writes small BMP and PNG files for the command-line tests and the fuzz target's seeds: 24- or
// 32-bit BMP, bottom-up or top-down; 8-bit RGB PNG with stored (uncompressed) deflate blocks,
// palette PNG packed with runs, and PNG of any chunks given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/picture.h"

namespace imgw {

using TBytes = std::vector<unsigned char>;

inline void PutU16(TBytes& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void PutU32(TBytes& b, std::uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}
inline void PutU32BE(TBytes& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back((v >> shift) & 0xFF);
}

inline unsigned Red(TColor c) { return c & 0xFF; }
inline unsigned Green(TColor c) { return (c >> 8) & 0xFF; }
inline unsigned Blue(TColor c) { return (c >> 16) & 0xFF; }

// The file header and the 40-byte info header of a BMP of the picture's size; the three masks
// that follow with bit fields are the caller's.
inline void PutBmpHeaders(TBytes& b, const TPicture& p, int bits, std::uint32_t stride, bool topDown, bool bitfields) {
  const std::uint32_t header = 14 + 40 + (bitfields ? 12 : 0);
  b.push_back('B');
  b.push_back('M');
  PutU32(b, header + stride * p.Height());
  PutU32(b, 0);
  PutU32(b, header);
  PutU32(b, 40);
  PutU32(b, static_cast<std::uint32_t>(p.Width()));
  PutU32(b, static_cast<std::uint32_t>(topDown ? -p.Height() : p.Height()));
  PutU16(b, 1);
  PutU16(b, static_cast<std::uint32_t>(bits));
  PutU32(b, bitfields ? 3 : 0);
  PutU32(b, stride * p.Height());
  PutU32(b, 2835);
  PutU32(b, 2835);
  PutU32(b, 0);
  PutU32(b, 0);
}

// bits 24 or 32; bitfields (32 bits only) stores the pixels as 0xAARRGGBB with explicit masks.
// A bottom-up BMP of 16 bits per pixel as a 16- or 15-bit screen keeps the picture: each channel
// cut to its top 5 bits (green to 6 when green6), packed 5-6-5 or 5-5-5; with bit fields the masks
// are written (a 5-6-5 file needs them), else the file is plain 5-5-5. masks overrides the three
// masks written (for refused files).
inline TBytes Bmp16(const TPicture& p, bool green6, bool bitfields, const std::uint32_t* masks = nullptr) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(p.Width()) * 16 + 31) / 32 * 4;
  TBytes b;
  PutBmpHeaders(b, p, 16, stride, false, bitfields);
  if (bitfields) {
    PutU32(b, masks ? masks[0] : green6 ? 0xF800u : 0x7C00u);
    PutU32(b, masks ? masks[1] : green6 ? 0x07E0u : 0x03E0u);
    PutU32(b, masks ? masks[2] : 0x001Fu);
  }
  for (std::int32_t y = p.Height() - 1; y >= 0; --y) {
    const std::size_t start = b.size();
    for (std::int32_t x = 0; x < p.Width(); ++x) {
      const TColor c = p.Pixel(x, y);
      const std::uint32_t v = green6 ? (Red(c) >> 3) << 11 | (Green(c) >> 2) << 5 | Blue(c) >> 3
                                     : (Red(c) >> 3) << 10 | (Green(c) >> 3) << 5 | Blue(c) >> 3;
      PutU16(b, v);
    }
    while (b.size() - start < stride) b.push_back(0);
  }
  return b;
}

inline TBytes Bmp(const TPicture& p, int bits, bool topDown, bool bitfields = false) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(p.Width()) * bits + 31) / 32 * 4;
  TBytes b;
  PutBmpHeaders(b, p, bits, stride, topDown, bitfields);
  if (bitfields) {
    PutU32(b, 0x00FF0000u);
    PutU32(b, 0x0000FF00u);
    PutU32(b, 0x000000FFu);
  }
  for (std::int32_t i = 0; i < p.Height(); ++i) {
    const std::int32_t y = topDown ? i : p.Height() - 1 - i;
    const std::size_t start = b.size();
    for (std::int32_t x = 0; x < p.Width(); ++x) {
      const TColor c = p.Pixel(x, y);
      b.push_back(Blue(c));
      b.push_back(Green(c));
      b.push_back(Red(c));
      if (bits == 32) b.push_back(0xFF);
    }
    while (b.size() - start < stride) b.push_back(0);
  }
  return b;
}

inline std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

inline void PutChunk(TBytes& b, const char* type, const TBytes& data) {
  PutU32BE(b, static_cast<std::uint32_t>(data.size()));
  TBytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  b.insert(b.end(), body.begin(), body.end());
  PutU32BE(b, Crc32(body.data(), body.size()));
}

inline std::uint32_t Adler32(const TBytes& data) {
  std::uint32_t a = 1, s = 0;
  for (unsigned char byte : data) {
    a = (a + byte) % 65521;
    s = (s + a) % 65521;
  }
  return (s << 16) | a;
}

// A zlib stream of raw in stored (uncompressed) deflate blocks.
inline TBytes ZlibStored(const TBytes& raw) {
  TBytes z = {0x78, 0x01};
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    PutU16(z, static_cast<std::uint32_t>(n));
    PutU16(z, static_cast<std::uint32_t>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  PutU32BE(z, Adler32(raw));
  return z;
}

// A zlib stream of raw in one deflate block with the fixed codes, each run of equal bytes packed
// as the byte and copies at distance 1: small files for flat pictures, and data that unpacks to
// about 150 times its size.
inline TBytes ZlibRuns(const TBytes& raw) {
  TBytes z = {0x78, 0x01};
  std::uint32_t acc = 0;
  int used = 0;
  auto bits = [&](std::uint32_t value, int n) {  // least significant bit first
    for (int i = 0; i < n; ++i) {
      acc |= ((value >> i) & 1u) << used;
      if (++used == 8) {
        z.push_back(static_cast<unsigned char>(acc));
        acc = 0;
        used = 0;
      }
    }
  };
  auto code = [&](std::uint32_t value, int n) {  // a Huffman code: most significant bit first
    for (int i = n - 1; i >= 0; --i) bits((value >> i) & 1u, 1);
  };
  auto symbol = [&](unsigned sym) {
    if (sym < 144) code(0x30 + sym, 8);
    else if (sym < 256) code(0x190 + sym - 144, 9);
    else if (sym < 280) code(sym - 256, 7);
    else code(0xC0 + sym - 280, 8);
  };
  static const unsigned kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  auto copy = [&](unsigned length) {  // 3..258 bytes from distance 1
    int i = 28;
    while (kBase[i] > length) --i;
    symbol(257 + i);
    bits(length - kBase[i], kExtra[i]);
    code(0, 5);  // distance code 0: distance 1
  };
  bits(1, 1);  // the last block
  bits(1, 2);  // fixed codes
  for (std::size_t i = 0; i < raw.size();) {
    std::size_t run = 1;
    while (i + run < raw.size() && raw[i + run] == raw[i]) ++run;
    symbol(raw[i]);
    std::size_t left = run - 1;
    while (left >= 3) {
      const unsigned n = static_cast<unsigned>(std::min<std::size_t>(left, 258));
      if (left - n > 0 && left - n < 3) {  // leave at least 3 for the last copy
        copy(static_cast<unsigned>(left - 3));
        left = 3;
        continue;
      }
      copy(n);
      left -= n;
    }
    for (; left > 0; --left) symbol(raw[i]);
    i += run;
  }
  symbol(256);
  if (used > 0) z.push_back(static_cast<unsigned char>(acc));
  PutU32BE(z, Adler32(raw));
  return z;
}

// IHDR's 13 bytes.
inline TBytes Ihdr(std::uint32_t width, std::uint32_t height, unsigned depth = 8, unsigned colourType = 2,
                   unsigned interlace = 0) {
  TBytes ihdr;
  PutU32BE(ihdr, width);
  PutU32BE(ihdr, height);
  ihdr.insert(ihdr.end(), {static_cast<unsigned char>(depth), static_cast<unsigned char>(colourType), 0, 0,
                           static_cast<unsigned char>(interlace)});
  return ihdr;
}

struct TChunk {
  const char* Type;  // four bytes
  TBytes Data;
};

// The PNG signature and the chunks as given, each with its length and CRC.
inline TBytes PngOf(const std::vector<TChunk>& chunks) {
  TBytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const TChunk& c : chunks) PutChunk(b, c.Type, c.Data);
  return b;
}

// The picture's rows for an 8-bit RGB PNG, each after its filter byte (none).
inline TBytes RgbRows(const TPicture& p) {
  TBytes raw;
  for (std::int32_t y = 0; y < p.Height(); ++y) {
    raw.push_back(0);
    for (std::int32_t x = 0; x < p.Width(); ++x) {
      const TColor c = p.Pixel(x, y);
      raw.insert(raw.end(), {static_cast<unsigned char>(Red(c)), static_cast<unsigned char>(Green(c)),
                             static_cast<unsigned char>(Blue(c))});
    }
  }
  return raw;
}

// An RGB PNG; headerWidth and headerHeight, when non-zero, are written into IHDR in place of the
// picture's own size (a lying header).
inline TBytes Png(const TPicture& p, std::uint32_t headerWidth = 0, std::uint32_t headerHeight = 0) {
  return PngOf({{"IHDR", Ihdr(headerWidth ? headerWidth : static_cast<std::uint32_t>(p.Width()),
                              headerHeight ? headerHeight : static_cast<std::uint32_t>(p.Height()))},
                {"IDAT", ZlibStored(RgbRows(p))},
                {"IEND", {}}});
}

// A palette PNG of depth 1, 2, 4 or 8 bits with packed data (ZlibRuns); the picture's colours
// must be at most 1 << depth.
inline TBytes PalettePng(const TPicture& p, unsigned depth) {
  std::vector<TColor> palette;
  TBytes raw;
  for (std::int32_t y = 0; y < p.Height(); ++y) {
    raw.push_back(0);
    unsigned acc = 0, used = 0;
    for (std::int32_t x = 0; x < p.Width(); ++x) {
      const TColor c = p.Pixel(x, y);
      auto at = std::find(palette.begin(), palette.end(), c);
      if (at == palette.end()) at = palette.insert(palette.end(), c);
      acc = (acc << depth) | static_cast<unsigned>(at - palette.begin());
      used += depth;
      if (used == 8) {
        raw.push_back(static_cast<unsigned char>(acc));
        acc = used = 0;
      }
    }
    if (used > 0) raw.push_back(static_cast<unsigned char>(acc << (8 - used)));
  }
  TBytes plte;
  for (TColor c : palette) {
    plte.insert(plte.end(), {static_cast<unsigned char>(Red(c)), static_cast<unsigned char>(Green(c)),
                             static_cast<unsigned char>(Blue(c))});
  }
  return PngOf({{"IHDR", Ihdr(static_cast<std::uint32_t>(p.Width()), static_cast<std::uint32_t>(p.Height()), depth, 3)},
                {"PLTE", plte},
                {"IDAT", ZlibRuns(raw)},
                {"IEND", {}}});
}

inline void WriteFile(const std::filesystem::path& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace imgw
