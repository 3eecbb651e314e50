// tarvinok-cli read FILE: reads a screenshot of the game's client area as one board read of the
// assistant would, and prints the board rectangle, its size, the game state and the board map;
// the cells that showed colours none of the game's are named on stderr.
// On Windows, tarvinok-cli read --live does the same on the running game's window.
#include "cli/commands.h"
#include "cli/image_file.h"
#include "cli/read_board.h"
#include "core/prj_class.h"
#include "core/still_platform.h"

namespace cli {

void PrintBoardRead(const THelper& helper, std::ostream& out) {
  const TRect rect = helper.GameMapRect();
  const TPoint size = helper.GameMapSize();
  out << "rect: " << rect.Left << " " << rect.Top << " " << rect.Right << " " << rect.Bottom << "\n";
  out << "size: " << size.X << " " << size.Y << "\n";
  out << "mode: " << helper.ModeToString() << "\n";
  out << "map:\n" << helper.Map();
}

void PrintDoubtfulCells(const char* command, const std::vector<TPoint>& cells, std::ostream& err) {
  if (cells.empty()) return;
  err << "tarvinok-cli " << command << ": " << cells.size()
      << " cell(s) showed colours that are none of the game's, no move is played on this board (column row):";
  for (std::size_t i = 0; i < cells.size(); ++i) err << (i == 0 ? " " : ", ") << cells[i].X << " " << cells[i].Y;
  err << "\n";
}

namespace {

int RunRead(const TArgs& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && args[0] == "--live") {
#ifdef _WIN32
    return RunReadLive(TArgs(args.begin() + 1, args.end()), out, err);
#else
    err << "tarvinok-cli read: --live reads the game's window and needs Windows\n";
    return 2;
#endif
  }
  if (args.size() != 1) {
    err << "usage: tarvinok-cli read FILE\n";
    return 2;
  }
  TPicture picture;
  if (const int code = ReadScreenshotOrFail("read", args[0], picture, err)) return code;

  TStillPlatform platform(std::move(picture));
  THelper helper(platform);
  helper.ReadBoard();
  PrintBoardRead(helper, out);
  PrintDoubtfulCells("read", helper.DoubtfulCells(), err);
  return 0;
}

}  // namespace

TARVINOK_COMMAND("read",
                 "FILE | --live  read a BMP or PNG screenshot of the game's client area (--live: the running game's "
                 "window, Windows only) and print the board",
                 RunRead);

}  // namespace cli
