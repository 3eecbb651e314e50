// Screenshots of the game's client area for the command-line tool: BMP (16, 24 or 32 bits per
// pixel, bottom-up or top-down) and PNG, loaded into a picture of colour values (0x00BBGGRR).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "core/picture.h"

namespace cli {

// The largest picture accepted: at most cMAX_IMAGE_SIDE pixels in each direction, at most
// cMAX_IMAGE_PIXELS pixels in all, and for a PNG at most cMAX_PNG_SAMPLE_BYTES bytes of samples
// once unpacked (so 16-bit pictures get half as many pixels). A screenshot of the game is at
// most a screen; docs/reader.md says how these follow from the largest screens.
constexpr std::int32_t cMAX_IMAGE_SIDE = 16384;
constexpr std::int64_t cMAX_IMAGE_PIXELS = std::int64_t{1} << 24;      // 4096 x 4096
constexpr std::int64_t cMAX_PNG_SAMPLE_BYTES = 4 * cMAX_IMAGE_PIXELS;  // 8-bit RGBA at the pixel limit

// Decodes a BMP or PNG held in memory. On failure returns false, leaves out untouched and says
// what is wrong in error: a short phrase without the file name, printable ASCII only.
bool DecodeScreenshot(const unsigned char* data, std::size_t size, TPicture& out, std::string& error);

// Reads the file at path (UTF-8) and decodes it. On failure returns false and says what is wrong
// in error (without the file name).
bool LoadScreenshot(const std::string& path, TPicture& out, std::string& error);

// For commands: loads path into out and returns 0, or writes one line
// "tarvinok-cli COMMAND: PATH: what is wrong" to err and returns exit code 2. Control bytes of
// the path or the message are written as '?', so the line stays one line.
int ReadScreenshotOrFail(const std::string& command, const std::string& path, TPicture& out, std::ostream& err);

}  // namespace cli
