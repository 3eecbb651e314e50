// tarvinok-cli move FILE: reads a screenshot of the game's client area as one board read of the
// assistant would, and prints the move that the search would send on that board:
// "open C R at X Y", "flag C R at X Y" (column and row from 1, the click in client pixels) or
// "none" (always "none" on a doubtful board, whose cells that could not be read go to stderr).
#include "cli/commands.h"
#include "cli/image_file.h"
#include "cli/read_board.h"
#include "core/counting.h"
#include "core/move.h"
#include "core/prj_class.h"
#include "core/still_platform.h"

namespace cli {
namespace {

int RunMove(const TArgs& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: tarvinok-cli move FILE\n";
    return 2;
  }
  TPicture picture;
  if (const int code = ReadScreenshotOrFail("move", args[0], picture, err)) return code;

  TStillPlatform platform(std::move(picture));
  THelper helper(platform);
  helper.ReadBoard();
  // A doubtful board gets no move, as in the search.
  PrintDoubtfulCells("move", helper.DoubtfulCells(), err);
  TCountingMove move;
  if (helper.BoardDoubtful() || !ChooseCountingMove(helper.BoardMap(), helper.GameMapSize(), move)) {
    out << "none\n";
    return 0;
  }
  const TPoint at = CellCentre(helper.GameMapRect(), move.Cell);
  out << (move.Open ? "open " : "flag ") << move.Cell.X << " " << move.Cell.Y << " at " << at.X << " " << at.Y << "\n";
  return 0;
}

}  // namespace

TARVINOK_COMMAND("move", "FILE  read a BMP or PNG screenshot of the game's client area and print the counting move",
                 RunMove);

}  // namespace cli
