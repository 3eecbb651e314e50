// tarvinok-cli read --live (Windows): one board read of the game's window (titled "Сапер", else a
// visible window of class "Minesweeper"), printed as tarvinok-cli read FILE prints a screenshot's
// (delegated here by cmd_read.cpp); says on stderr which window it took when it is not the one
// titled "Сапер", which cells could not be read, and when the game window was not entirely
// visible at the read.
#include <ostream>

#include "cli/commands.h"
#include "cli/read_board.h"
#include "cli/win32/play_solver.h"
#include "core/prj_class.h"
#include "core/utf8.h"
#include "win32/base/utf16.h"
#include "win32/win_platform.h"

namespace cli {

void SayWhichWindow(const char* command, TWindowHandle window, std::ostream& err) {
  const HWND hwnd = win::ToHWND(window);
  const std::wstring title = win::WindowTitle(hwnd);
  if (title == cGAME_TITLE) return;
  err << "tarvinok-cli " << command << ": no window titled \"" << win::Narrow(cGAME_TITLE)
      << "\"; took the window titled \"" << win::Narrow(title) << "\" of class \""
      << win::Narrow(win::WindowClass(hwnd)) << "\"\n";
}

int RunReadLive(const TArgs& args, std::ostream& out, std::ostream& err) {
  if (!args.empty()) {
    err << "usage: tarvinok-cli read --live\n";
    return 2;
  }
  THelper helper(win::WinGamePlatform());
  helper.ReadBoard();
  if (helper.GameHWND() == 0) {
    err << "tarvinok-cli read: no window titled \"" << win::Narrow(cGAME_TITLE)
        << "\" and no visible window of class \"" << win::Narrow(cGAME_CLASS) << "\"\n";
    return 1;
  }
  SayWhichWindow("read", helper.GameHWND(), err);
  PrintBoardRead(helper, out);
  PrintDoubtfulCells("read", helper.DoubtfulCells(), err);
  if (!helper.GameFullyVisible()) err << "tarvinok-cli read: " << DescribeVisibility(helper.GameVisibility()) << "\n";
  return 0;
}

}  // namespace cli
