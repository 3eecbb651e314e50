// Loading screenshots. Every size that comes from a file is checked against the file's length
// and against the picture limits before it is used, in 64-bit arithmetic, so a short or lying
// file is refused and never read beyond its end. A PNG's chunks are walked and its header
// checked here before the decoder sees the file, and the decoder's allocations are capped in
// proportion to the picture that the header announces.
#include "cli/image_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <system_error>
#include <vector>

namespace cli {
namespace {

// The largest single allocation that the PNG decoder may make during one decode; 0 outside a
// decode. A request above it fails as if memory had run out, which the decoder reports.
thread_local std::size_t gPngAllocationCap = 0;

void* PngMalloc(std::size_t size) { return size <= gPngAllocationCap ? std::malloc(size) : nullptr; }
void* PngRealloc(void* p, std::size_t size) { return size <= gPngAllocationCap ? std::realloc(p, size) : nullptr; }

}  // namespace
}  // namespace cli

// PNG through Debian's header-only stb_image, PNG decoder only, from memory only.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STBI_MAX_DIMENSIONS 16384
#define STBI_MALLOC(size) cli::PngMalloc(size)
#define STBI_REALLOC(p, size) cli::PngRealloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace cli {

namespace {

static_assert(cMAX_IMAGE_SIDE <= STBI_MAX_DIMENSIONS, "the PNG decoder must refuse what we refuse");
static_assert(cMAX_PNG_SAMPLE_BYTES >= 4 * cMAX_IMAGE_PIXELS, "a 32-bit BMP's pixels fit in the largest file");

// The largest file read: the largest samples of a PNG without compression, or a 32-bit BMP of
// the largest picture, plus a generous allowance for headers, chunks and row padding.
constexpr std::uint64_t kMaxFileSize = cMAX_PNG_SAMPLE_BYTES + (1u << 20);

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t I32(const unsigned char* p) { return static_cast<std::int32_t>(U32(p)); }

TColor Rgb(unsigned r, unsigned g, unsigned b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

std::string Dimensions(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

bool SizeIsSane(std::int64_t width, std::int64_t height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "bad image dimensions " + Dimensions(width, height);
    return false;
  }
  if (width > cMAX_IMAGE_SIDE || height > cMAX_IMAGE_SIDE || width * height > cMAX_IMAGE_PIXELS) {
    error = "image too large: " + Dimensions(width, height) + " (at most " + std::to_string(cMAX_IMAGE_SIDE) +
            " pixels a side and " + std::to_string(cMAX_IMAGE_PIXELS) + " pixels in all)";
    return false;
  }
  return true;
}

// Text from outside (a decoder's reason, bytes of the file) made fit for one line of a terminal:
// every byte that is not printable ASCII becomes '?'.
std::string Printable(const char* text, std::size_t length) {
  std::string s(text, length);
  for (char& c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) c = '?';
  }
  return s;
}

// A colour mask of a 32-bit BMP: one whole byte, given as its shift.
bool ByteMaskShift(std::uint32_t mask, unsigned& shift) {
  for (shift = 0; shift < 32; shift += 8) {
    if (mask == (0xFFu << shift)) return true;
  }
  return false;
}

// The colour masks of a 16-bit BMP (5-5-5 without bit fields, or 5-6-5 / 5-5-5 given as bit
// fields), as a screen of 16 or 15 bits per pixel gives them; each channel is widened to 8 bits by
// repeating its top bits.
struct TMask16 {
  unsigned Shift;
  unsigned Bits;
  unsigned Widen(std::uint32_t pixel) const {
    const unsigned v = (pixel >> Shift) & ((1u << Bits) - 1);
    return (v << (8 - Bits)) | (v >> (2 * Bits - 8));
  }
};

bool Masks16(std::uint32_t red, std::uint32_t green, std::uint32_t blue, TMask16 (&masks)[3]) {
  if (blue != 0x001Fu) return false;
  if (red == 0xF800u && green == 0x07E0u) {
    masks[0] = {11, 5};
    masks[1] = {5, 6};
  } else if (red == 0x7C00u && green == 0x03E0u) {
    masks[0] = {10, 5};
    masks[1] = {5, 5};
  } else {
    return false;
  }
  masks[2] = {0, 5};
  return true;
}

bool DecodeBmp(const unsigned char* data, std::size_t size, TPicture& out, std::string& error) {
  constexpr std::size_t kFileHeader = 14;
  if (size < kFileHeader + 4) {
    error = "truncated BMP header";
    return false;
  }
  const std::uint32_t pixelOffset = U32(data + 10);
  const std::uint32_t infoSize = U32(data + 14);
  if (infoSize < 40 || infoSize > 1024) {
    error = "unsupported BMP header (size " + std::to_string(infoSize) + ")";
    return false;
  }
  if (size < kFileHeader + infoSize) {
    error = "truncated BMP header";
    return false;
  }
  const std::int32_t width = I32(data + 18);
  const std::int32_t rawHeight = I32(data + 22);
  const unsigned bits = U16(data + 28);
  const std::uint32_t compression = U32(data + 30);
  if (bits != 16 && bits != 24 && bits != 32) {
    error = "unsupported BMP: " + std::to_string(bits) + " bits per pixel (16, 24 or 32 only)";
    return false;
  }
  // Byte shifts of red, green and blue within a pixel's little-endian value (24 and 32 bits), or
  // the 16-bit masks (5-5-5 unless bit fields say otherwise).
  unsigned redShift = 16, greenShift = 8, blueShift = 0;
  TMask16 masks16[3] = {{10, 5}, {5, 5}, {0, 5}};
  if (compression == 3 || compression == 6) {  // BI_BITFIELDS, BI_ALPHABITFIELDS
    if (bits == 24) {
      error = "unsupported BMP: bit fields with 24 bits per pixel";
      return false;
    }
    if (size < kFileHeader + 40 + 12) {
      error = "truncated BMP header";
      return false;
    }
    if (bits == 16) {
      if (!Masks16(U32(data + 54), U32(data + 58), U32(data + 62), masks16)) {
        error = "unsupported BMP: 16-bit colour masks other than 5-6-5 and 5-5-5";
        return false;
      }
    } else if (!ByteMaskShift(U32(data + 54), redShift) || !ByteMaskShift(U32(data + 58), greenShift) ||
               !ByteMaskShift(U32(data + 62), blueShift)) {
      error = "unsupported BMP: colour masks that are not whole bytes";
      return false;
    }
  } else if (compression != 0) {
    error = "unsupported BMP: compressed (method " + std::to_string(compression) + ")";
    return false;
  }
  const bool topDown = rawHeight < 0;
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  if (!SizeIsSane(width, height, error)) return false;

  const std::uint64_t bytesPerPixel = bits / 8;
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  // The last row may go without its padding.
  const std::uint64_t needed = stride * static_cast<std::uint64_t>(height - 1) + bytesPerPixel * width;
  if (pixelOffset < kFileHeader + 40 || pixelOffset > size || size - pixelOffset < needed) {
    error = "truncated or lying BMP: " + Dimensions(width, height) + " needs " + std::to_string(needed) +
            " bytes of pixels from offset " + std::to_string(pixelOffset) + ", the file has " + std::to_string(size) +
            " bytes";
    return false;
  }

  TPicture picture(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  for (std::int64_t y = 0; y < height; ++y) {
    const std::int64_t fileRow = topDown ? y : height - 1 - y;
    const unsigned char* p = data + pixelOffset + stride * static_cast<std::uint64_t>(fileRow);
    TColor* row = picture.Row(static_cast<std::int32_t>(y));
    for (std::int32_t x = 0; x < width; ++x, p += bytesPerPixel) {
      if (bits == 24) {
        row[x] = Rgb(p[2], p[1], p[0]);
      } else if (bits == 16) {
        const std::uint32_t v = U16(p);
        row[x] = Rgb(masks16[0].Widen(v), masks16[1].Widen(v), masks16[2].Widen(v));
      } else {
        const std::uint32_t v = U32(p);
        row[x] = Rgb((v >> redShift) & 0xFF, (v >> greenShift) & 0xFF, (v >> blueShift) & 0xFF);
      }
    }
  }
  out = std::move(picture);
  return true;
}

std::uint32_t U32BE(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What the chunk walk learns of a PNG before it is decoded.
struct TPngLayout {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  unsigned Depth = 0;
  unsigned Channels = 0;
  std::uint64_t DataBytes = 0;  // the IDAT chunks' data, all together
  bool EmptyDataChunk = false;  // an IDAT chunk of length 0
};

// The bits per sample that PNG allows for a colour type, as a mask of 1 << depth; 0 for a colour
// type that PNG does not have.
unsigned DepthsOf(unsigned colourType) {
  switch (colourType) {
    case 0: return (1u << 1) | (1u << 2) | (1u << 4) | (1u << 8) | (1u << 16);  // grey
    case 3: return (1u << 1) | (1u << 2) | (1u << 4) | (1u << 8);               // palette
    case 2:
    case 4:
    case 6: return (1u << 8) | (1u << 16);  // RGB, grey + alpha, RGBA
    default: return 0;
  }
}

// Walks the chunks from the signature to IEND. Each chunk must have a type of four letters and
// fit in the file (checked before its length is used for anything), the first must be IHDR, and
// IHDR must announce a picture within the limits in a colour type and depth that PNG has.
bool WalkPng(const unsigned char* data, std::size_t size, TPngLayout& layout, std::string& error) {
  bool first = true;
  for (std::size_t at = 8;;) {
    if (size - at < 12) {
      error = at == size ? "truncated PNG: no IEND chunk"
                         : "truncated PNG: a chunk header is cut off at byte " + std::to_string(at);
      return false;
    }
    const std::uint32_t length = U32BE(data + at);
    const unsigned char* type = data + at + 4;
    if (!IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) || !IsLetter(type[3])) {
      error = "bad PNG: the chunk at byte " + std::to_string(at) + " has a type that is not four letters";
      return false;
    }
    const std::string name(reinterpret_cast<const char*>(type), 4);
    if (length > size - at - 12) {
      error = "truncated or lying PNG: chunk " + name + " at byte " + std::to_string(at) + " claims " +
              std::to_string(length) + " bytes, the file has " + std::to_string(size - at - 12) + " after its header";
      return false;
    }
    const unsigned char* body = type + 4;
    if (first) {
      if (name != "IHDR" || length != 13) {
        error = "bad PNG: the first chunk is not a header (IHDR of 13 bytes)";
        return false;
      }
      layout.Width = U32BE(body);
      layout.Height = U32BE(body + 4);
      layout.Depth = body[8];
      const unsigned colourType = body[9];
      if (!SizeIsSane(layout.Width, layout.Height, error)) return false;
      if (layout.Depth > 16 || (DepthsOf(colourType) & (1u << layout.Depth)) == 0) {
        error = "bad PNG: colour type " + std::to_string(colourType) + " with " + std::to_string(layout.Depth) +
                " bits per sample";
        return false;
      }
      layout.Channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
      const std::uint64_t sampleBytes =
          (static_cast<std::uint64_t>(layout.Width) * layout.Height * layout.Channels * layout.Depth + 7) / 8;
      if (sampleBytes > static_cast<std::uint64_t>(cMAX_PNG_SAMPLE_BYTES)) {
        error = "image too large: " + Dimensions(layout.Width, layout.Height) + " in " +
                std::to_string(layout.Channels) + " channels of " + std::to_string(layout.Depth) + " bits is " +
                std::to_string(sampleBytes) + " bytes of samples (at most " + std::to_string(cMAX_PNG_SAMPLE_BYTES) +
                ")";
        return false;
      }
      first = false;
    } else if (name == "IDAT") {
      layout.DataBytes += length;
      if (length == 0) layout.EmptyDataChunk = true;
    } else if (name == "IEND") {
      break;
    }
    at += static_cast<std::size_t>(length) + 12;
  }
  if (layout.DataBytes == 0) {
    error = "bad PNG: no image data";
    return false;
  }
  return true;
}

// The same PNG without its IDAT chunks of length 0, which the decoder does not take.
std::vector<unsigned char> WithoutEmptyDataChunks(const unsigned char* data, std::size_t size) {
  std::vector<unsigned char> kept(data, data + 8);
  for (std::size_t at = 8; at < size;) {
    const std::size_t end = at + 12 + U32BE(data + at);  // the walk has checked that it fits
    if (!(U32BE(data + at) == 0 && std::memcmp(data + at + 4, "IDAT", 4) == 0)) {
      kept.insert(kept.end(), data + at, data + end);
    }
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
    at = end;
  }
  return kept;
}

bool DecodePng(const unsigned char* data, std::size_t size, TPicture& out, std::string& error) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "file too large";
    return false;
  }
  TPngLayout layout;
  if (!WalkPng(data, size, layout, error)) return false;
  const std::uint64_t width = layout.Width, height = layout.Height;
  // The filtered rows that the compressed data must unpack to (without interlacing; interlaced
  // rows need a little more).
  const std::uint64_t rawBytes = height * (1 + (width * layout.Channels * layout.Depth + 7) / 8);
  // Deflate packs at most about 1032 bytes into one: data that could not hold the picture that
  // the header promises is refused before the decoder allocates the picture.
  if (layout.DataBytes * 1032 + 1024 < rawBytes) {
    error = "lying PNG header: " + Dimensions(layout.Width, layout.Height) + " cannot come from " +
            std::to_string(layout.DataBytes) + " bytes of compressed data";
    return false;
  }
  std::vector<unsigned char> cleaned;
  if (layout.EmptyDataChunk) {
    cleaned = WithoutEmptyDataChunks(data, size);
    data = cleaned.data();
    size = cleaned.size();
  }
  // The decoder's largest buffers: the compressed data gathered (grown by doubling), the
  // unpacked rows (doubled once when interlacing needs more than the first guess) and the pixels
  // at up to 8 bytes each. Data that unpacks to more than that is refused, not followed.
  const std::uint64_t pixels = width * height;
  gPngAllocationCap = static_cast<std::size_t>(
      std::max({2 * layout.DataBytes + 4096, 2 * (rawBytes + 8 * height) + 4096, 8 * pixels + 4096}));
  struct TCapReset {
    ~TCapReset() { gPngAllocationCap = 0; }
  } capReset;
  int w = 0, h = 0, channels = 0;
  unsigned char* rgb = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 3);
  if (rgb == nullptr) {
    const char* reason = stbi_failure_reason();
    error =
        "bad PNG: the decoder refused it (" +
        (reason != nullptr && *reason != 0 ? Printable(reason, std::strlen(reason)) : std::string("no reason given")) +
        ")";
    return false;
  }
  struct TFree {
    unsigned char* P;
    ~TFree() { stbi_image_free(P); }
  } owner{rgb};
  if (w != static_cast<int>(layout.Width) || h != static_cast<int>(layout.Height)) {
    error =
        "bad PNG: the decoder gave " + Dimensions(w, h) + " for a header of " + Dimensions(layout.Width, layout.Height);
    return false;
  }
  TPicture picture(w, h);
  const unsigned char* p = rgb;
  for (std::int32_t y = 0; y < h; ++y) {
    TColor* row = picture.Row(y);
    for (std::int32_t x = 0; x < w; ++x, p += 3) row[x] = Rgb(p[0], p[1], p[2]);
  }
  out = std::move(picture);
  return true;
}

}  // namespace

bool DecodeScreenshot(const unsigned char* data, std::size_t size, TPicture& out, std::string& error) {
  static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  try {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size, out, error);
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return DecodePng(data, size, out, error);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
  error = size == 0 ? "empty file, not an image" : "not a BMP or PNG image";
  return false;
}

bool LoadScreenshot(const std::string& path, TPicture& out, std::string& error) {
  namespace fs = std::filesystem;
  try {
    const fs::path file = fs::u8path(path);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
      error = "no such file";
      return false;
    }
    if (fs::is_directory(status)) {
      error = "is a directory, not an image";
      return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = "cannot open the file";
      return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.seekg(0, std::ios::beg);
    if (end < 0 || !in) {
      error = "cannot read the file";
      return false;
    }
    if (static_cast<std::uint64_t>(end) > kMaxFileSize) {
      error = "file too large (" + std::to_string(end) + " bytes)";
      return false;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(end));
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      error = "cannot read the file";
      return false;
    }
    return DecodeScreenshot(bytes.data(), bytes.size(), out, error);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  } catch (const std::exception& e) {
    error = std::string("cannot read the file: ") + e.what();
  }
  return false;
}

int ReadScreenshotOrFail(const std::string& command, const std::string& path, TPicture& out, std::ostream& err) {
  std::string error;
  if (LoadScreenshot(path, out, error)) return 0;
  // Bytes from 0x80 up stay: they are the UTF-8 of file names.
  std::string line = "tarvinok-cli " + command + ": " + path + ": " + error;
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  err << line << "\n";
  return 2;
}

}  // namespace cli
