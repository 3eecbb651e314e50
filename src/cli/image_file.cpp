// Loading screenshots. Every size that comes from a file is checked against the file's length
// and against cMAX_IMAGE_SIDE before it is used, in 64-bit arithmetic, so a short or lying
// file is refused and never read beyond its end.
#include "cli/image_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <system_error>
#include <vector>

// PNG through Debian's header-only stb_image, PNG decoder only, from memory only.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STBI_MAX_DIMENSIONS 16384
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

// The largest file read: a 32-bit BMP of the largest picture plus a generous header.
constexpr std::uint64_t kMaxFileSize = 4ull * cMAX_IMAGE_SIDE * cMAX_IMAGE_SIDE + (1u << 20);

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
  if (width > cMAX_IMAGE_SIDE || height > cMAX_IMAGE_SIDE) {
    error = "image too large: " + Dimensions(width, height) + " (at most " +
            Dimensions(cMAX_IMAGE_SIDE, cMAX_IMAGE_SIDE) + ")";
    return false;
  }
  return true;
}

// A colour mask of a 32-bit BMP: one whole byte, given as its shift.
bool ByteMaskShift(std::uint32_t mask, unsigned& shift) {
  for (shift = 0; shift < 32; shift += 8) {
    if (mask == (0xFFu << shift)) return true;
  }
  return false;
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
  if (bits != 24 && bits != 32) {
    error = "unsupported BMP: " + std::to_string(bits) + " bits per pixel (24 or 32 only)";
    return false;
  }
  // Byte shifts of red, green and blue within a pixel's little-endian value.
  unsigned redShift = 16, greenShift = 8, blueShift = 0;
  if (compression == 3 || compression == 6) {  // BI_BITFIELDS, BI_ALPHABITFIELDS
    if (bits != 32) {
      error = "unsupported BMP: bit fields with 24 bits per pixel";
      return false;
    }
    if (size < kFileHeader + 40 + 12) {
      error = "truncated BMP header";
      return false;
    }
    if (!ByteMaskShift(U32(data + 54), redShift) || !ByteMaskShift(U32(data + 58), greenShift) ||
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
            " bytes of pixels from offset " + std::to_string(pixelOffset) + ", the file has " +
            std::to_string(size) + " bytes";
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

// Deflate packs at most about 1032 bytes into one. A PNG whose compressed pixel data could not
// hold the picture that its header promises is refused before the decoder allocates the picture.
bool PngDataCanHoldPicture(const unsigned char* data, std::size_t size, std::string& error) {
  if (size < 8 + 8 + 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return true;  // the decoder says what is wrong
  const std::uint64_t width = U32BE(data + 16), height = U32BE(data + 20);
  const unsigned depth = data[24], type = data[25];
  const unsigned channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
  std::uint64_t compressed = 0;
  for (std::size_t at = 8; size - at >= 12;) {
    const std::uint64_t length = U32BE(data + at);
    if (std::memcmp(data + at + 4, "IDAT", 4) == 0) compressed += length;
    if (std::memcmp(data + at + 4, "IEND", 4) == 0 || length > size - at - 12) break;
    at += static_cast<std::size_t>(length) + 12;
  }
  // Width and height are at most 16384 here, so this cannot overflow.
  const std::uint64_t pixelBytes = width * height * channels * depth / 8;
  if (compressed * 1032 + 1024 < pixelBytes) {
    error = "lying PNG header: " + Dimensions(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height)) +
            " cannot come from " + std::to_string(compressed) + " bytes of compressed data";
    return false;
  }
  return true;
}

bool DecodePng(const unsigned char* data, std::size_t size, TPicture& out, std::string& error) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "file too large";
    return false;
  }
  const int length = static_cast<int>(size);
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    error = std::string("bad PNG: ") + stbi_failure_reason();
    return false;
  }
  if (!SizeIsSane(width, height, error)) return false;
  if (!PngDataCanHoldPicture(data, size, error)) return false;
  unsigned char* rgb = stbi_load_from_memory(data, length, &width, &height, &channels, 3);
  if (rgb == nullptr) {
    error = std::string("bad PNG: ") + stbi_failure_reason();
    return false;
  }
  struct TFree {
    unsigned char* P;
    ~TFree() { stbi_image_free(P); }
  } owner{rgb};
  if (!SizeIsSane(width, height, error)) return false;
  TPicture picture(width, height);
  const unsigned char* p = rgb;
  for (std::int32_t y = 0; y < height; ++y) {
    TColor* row = picture.Row(y);
    for (std::int32_t x = 0; x < width; ++x, p += 3) row[x] = Rgb(p[0], p[1], p[2]);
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
  err << "tarvinok-cli " << command << ": " << path << ": " << error << "\n";
  return 2;
}

}  // namespace cli
