// libFuzzer target: one input is the bytes of a screenshot file. It runs what `tarvinok-cli read`
// and `move` run after reading the file: the decoder, one board read on a still-picture
// platform, the printed board and the counting move. Beyond the sanitizers' reports, it aborts
// when a refused file's reason could not be one clean line, or when an accepted picture breaks
// the size limits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/image_file.h"
#include "cli/read_board.h"
#include "core/counting.h"
#include "core/move.h"
#include "core/prj_class.h"
#include "core/still_platform.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "read_fuzzer: %s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPicture picture;
  std::string error;
  if (!cli::DecodeScreenshot(data, size, picture, error)) {
    if (error.empty()) Fail("refused without a reason", "");
    for (const char c : error) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte > 0x7E) Fail("a reason that is not printable ASCII", error);
    }
    return 0;
  }
  const std::int64_t width = picture.Width(), height = picture.Height();
  if (width <= 0 || height <= 0 || width > cli::cMAX_IMAGE_SIDE || height > cli::cMAX_IMAGE_SIDE ||
      width * height > cli::cMAX_IMAGE_PIXELS) {
    Fail("accepted a picture beyond the limits", std::to_string(width) + " x " + std::to_string(height));
  }

  TStillPlatform platform(std::move(picture));
  THelper helper(platform);
  helper.ReadBoard();
  std::ostringstream out;
  cli::PrintBoardRead(helper, out);
  TCountingMove move;
  if (ChooseCountingMove(helper.BoardMap(), helper.GameMapSize(), move)) {
    out << CellCentre(helper.GameMapRect(), move.Cell).X;
  }
  return 0;
}
