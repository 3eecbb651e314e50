// tarvinok-cli read --live (Windows): one board read of the window titled "Сапер", printed as
// tarvinok-cli read FILE prints a screenshot's (delegated here by cmd_read.cpp); says on stderr
// when the game window was not entirely visible at the read.
#include <ostream>

#include "cli/commands.h"
#include "cli/read_board.h"
#include "core/prj_class.h"
#include "core/utf8.h"
#include "win32/win_platform.h"

namespace cli {

int RunReadLive(const TArgs& args, std::ostream& out, std::ostream& err) {
  if (!args.empty()) {
    err << "usage: tarvinok-cli read --live\n";
    return 2;
  }
  THelper helper(win::WinGamePlatform());
  helper.ReadBoard();
  if (helper.GameHWND() == 0) {
    err << "tarvinok-cli read: no window titled \"" << Utf8FromWide(cGAME_TITLE) << "\"\n";
    return 1;
  }
  PrintBoardRead(helper, out);
  if (!helper.GameFullyVisible()) err << "tarvinok-cli read: " << DescribeVisibility(helper.GameVisibility()) << "\n";
  return 0;
}

}  // namespace cli
