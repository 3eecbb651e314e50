// tarvinok-cli play (Windows): one search on the window titled "Сапер", exactly as a click on the
// search picture runs it (THelper::Run on the Windows platform), and a report of what it did:
// the board before and after, the moves, the board reads, how it ended and where the time went
// (capture, reading, the game's handling of the messages). How it ended is also the one line on
// stderr, the same words the main window shows; the exit code is 1 when it ended on a fault (no
// window, no board, not in full view, no answer, refused, ...), 0 when the game simply had no
// move left for it. With --solver, the menu's players instead (cmd_play_solver.cpp).
#include <cstdint>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/read_board.h"
#include "cli/win32/play_solver.h"
#include "cli/win32/play_timing.h"
#include "core/board_text.h"
#include "core/prj_class.h"
#include "core/search_end.h"
#include "win32/win_platform.h"

namespace cli {
namespace {

// The board of the helper's last read, one line per row, in the board's text form.
void PrintBoard(const THelper& helper, std::ostream& out) {
  for (const std::string& row : BoardText(helper.BoardMap(), helper.GameMapSize())) out << "  " << row << "\n";
}

// The moves as the search sent them, and the moves sent again right after themselves: the read
// after such a move still showed the board from before it, because the game had not yet drawn
// it (a flag sent twice becomes a question mark).
void PrintMoves(const TTimedPlatform& timed, const TRect& rect, bool list, std::ostream& out) {
  const int moves = static_cast<int>(timed.Moves.size());
  int opened = 0;
  for (const TSentMove& move : timed.Moves) opened += move.Open ? 1 : 0;
  out << "moves: " << moves << " (open " << opened << ", flag " << moves - opened << ")\n";
  if (list) {
    for (const TSentMove& move : timed.Moves) {
      const TPoint cell = CellAtPixel(rect, TPoint{move.X, move.Y});
      out << "  " << (move.Open ? "open " : "flag ") << cell.X << " " << cell.Y << " at " << move.X << " " << move.Y
          << "\n";
    }
  }
  out << "board reads: " << timed.Lookups << "\n";
  int repeated = 0;
  for (std::size_t i = 1; i < timed.Moves.size(); ++i) {
    const TSentMove& a = timed.Moves[i - 1];
    const TSentMove& b = timed.Moves[i];
    if (a.Open == b.Open && a.X == b.X && a.Y == b.Y) ++repeated;
  }
  out << "repeated moves: " << repeated << "\n";
}

int RunPlay(const TArgs& args, std::ostream& out, std::ostream& err) {
  if (WantsSolver(args)) return RunPlaySolver(args, out, err);  // the logic or the full solver
  bool listMoves = true;
  for (const std::string& arg : args) {
    if (arg == "--no-moves") {
      listMoves = false;
    } else {
      err << "usage: tarvinok-cli play [--no-moves] [--solver logic|full|whole]\n";
      return 2;
    }
  }
  IGamePlatform& real = win::WinGamePlatform();
  THelper before(real);
  before.ReadBoard();
  const TRect rect = before.GameMapRect();
  if (before.GameHWND() != 0) SayWhichWindow("play", before.GameHWND(), err);
  if (before.GameHWND() != 0) {
    out << "board: " << before.GameMapSize().X << " x " << before.GameMapSize().Y << " cells at " << rect.Left << " "
        << rect.Top << " " << rect.Right << " " << rect.Bottom << ", " << before.ModeToString() << "\n";
    out << "before:\n";
    PrintBoard(before, out);
  }

  // The play.
  TTimedPlatform timed(real);
  THelper helper(timed);
  const double start = timed.Now();
  helper.Run();
  const double total = timed.Now() - start;
  const TSearchAccount& account = helper.Account();

  // The report.
  PrintMoves(timed, helper.GameMapRect(), listMoves, out);
  out << "captures: " << timed.Captures << "\n";
  out << "messages: " << timed.Messages << "\n";
  out << "ended: " << SearchEndLine(account) << "\n";
  if (helper.GameHWND() != 0) {
    out << "after:\n";
    PrintBoard(helper, out);
  }
  PrintTiming(timed, total, static_cast<int>(timed.Moves.size()), out);
  PrintDoubtfulCells("play", account.Doubtful, err);
  err << "tarvinok-cli play: " << SearchEndLine(account) << "\n";
  return IsFault(account.End) ? 1 : 0;
}

}  // namespace

TARVINOK_COMMAND("play",
                 "[--no-moves] [--solver logic|full|whole]  run one search on the running game's window (Windows) and "
                 "print the moves, the board reads, how it ended and the time taken; how it ended also on stderr, "
                 "exit code 1 when it ended on a fault (no window or board, not in full view, no answer)",
                 RunPlay);

}  // namespace cli
