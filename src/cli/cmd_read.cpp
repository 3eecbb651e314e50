// tarvinok-cli read FILE: reads a screenshot of the game's client area as one board read of the
// assistant would, and prints the board rectangle, its size, the game state and the board map.
#include "cli/commands.h"
#include "cli/image_file.h"
#include "core/prj_class.h"
#include "core/still_platform.h"

namespace cli {
namespace {

int RunRead(const TArgs& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: tarvinok-cli read FILE\n";
    return 2;
  }
  TPicture picture;
  if (const int code = ReadScreenshotOrFail("read", args[0], picture, err)) return code;

  TStillPlatform platform(std::move(picture));
  THelper helper(platform);
  helper.ReadBoard();
  const TRect rect = helper.GameMapRect();
  const TPoint size = helper.GameMapSize();
  out << "rect: " << rect.Left << " " << rect.Top << " " << rect.Right << " " << rect.Bottom << "\n";
  out << "size: " << size.X << " " << size.Y << "\n";
  out << "mode: " << helper.ModeToString() << "\n";
  out << "map:\n" << helper.Map();
  return 0;
}

}  // namespace

TARVINOK_COMMAND("read", "FILE  read a BMP or PNG screenshot of the game's client area and print the board", RunRead);

}  // namespace cli
