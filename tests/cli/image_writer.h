// Writes small BMP and PNG files for the command-line tests: 24- or 32-bit BMP, bottom-up or
// top-down, and 8-bit RGB PNG with stored (uncompressed) deflate blocks.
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

// bits 24 or 32; bitfields (32 bits only) stores the pixels as 0xAARRGGBB with explicit masks.
inline TBytes Bmp(const TPicture& p, int bits, bool topDown, bool bitfields = false) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(p.Width()) * bits + 31) / 32 * 4;
  const std::uint32_t header = 14 + 40 + (bitfields ? 12 : 0);
  TBytes b;
  b.push_back('B');
  b.push_back('M');
  PutU32(b, header + stride * p.Height());
  PutU32(b, 0);
  PutU32(b, header);
  PutU32(b, 40);
  PutU32(b, static_cast<std::uint32_t>(p.Width()));
  PutU32(b, static_cast<std::uint32_t>(topDown ? -p.Height() : p.Height()));
  PutU16(b, 1);
  PutU16(b, bits);
  PutU32(b, bitfields ? 3 : 0);
  PutU32(b, stride * p.Height());
  PutU32(b, 2835);
  PutU32(b, 2835);
  PutU32(b, 0);
  PutU32(b, 0);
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

// An RGB PNG; headerWidth and headerHeight, when non-zero, are written into IHDR in place of the
// picture's own size (a lying header).
inline TBytes Png(const TPicture& p, std::uint32_t headerWidth = 0, std::uint32_t headerHeight = 0) {
  TBytes raw;
  for (std::int32_t y = 0; y < p.Height(); ++y) {
    raw.push_back(0);  // filter: none
    for (std::int32_t x = 0; x < p.Width(); ++x) {
      const TColor c = p.Pixel(x, y);
      raw.push_back(Red(c));
      raw.push_back(Green(c));
      raw.push_back(Blue(c));
    }
  }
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
  std::uint32_t a = 1, s = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    s = (s + a) % 65521;
  }
  PutU32BE(z, (s << 16) | a);

  TBytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  TBytes ihdr;
  PutU32BE(ihdr, headerWidth ? headerWidth : static_cast<std::uint32_t>(p.Width()));
  PutU32BE(ihdr, headerHeight ? headerHeight : static_cast<std::uint32_t>(p.Height()));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  PutChunk(b, "IHDR", ihdr);
  PutChunk(b, "IDAT", z);
  PutChunk(b, "IEND", {});
  return b;
}

inline void WriteFile(const std::filesystem::path& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace imgw
