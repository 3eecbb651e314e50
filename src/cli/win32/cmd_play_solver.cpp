#include "cli/win32/play_solver.h"

#include <ostream>
#include <string>

#include "cli/read_board.h"
#include "cli/win32/play_timing.h"
#include "core/prj_class.h"
#include "play/live_play.h"
#include "win32/win_platform.h"

namespace cli {

bool WantsSolver(const TArgs& args) {
  for (const std::string& arg : args) {
    if (arg == "--solver") return true;
  }
  return false;
}

int RunPlaySolver(const TArgs& args, std::ostream& out, std::ostream& err) {
  std::string solver;
  bool listMoves = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--no-moves") {
      listMoves = false;
    } else if (args[i] == "--solver" && i + 1 < args.size() &&
               (args[i + 1] == "logic" || args[i + 1] == "full" || args[i + 1] == "whole")) {
      solver = args[++i];
    } else {
      solver.clear();
      break;
    }
  }
  if (solver.empty()) {
    err << "usage: tarvinok-cli play --solver logic|full|whole [--no-moves]\n";
    return 2;
  }
  {
    THelper probe(win::WinGamePlatform());
    probe.SetGameHWND(0);  // looks the window up as the play will
    if (probe.GameHWND() != 0) SayWhichWindow("play", probe.GameHWND(), err);
  }
  TTimedPlatform timed(win::WinGamePlatform());
  const double start = timed.Now();
  const solver::TLivePlay play =
      solver == "whole" ? solver::PlayWholeGame(timed) : solver::PlayWithSolver(timed, solver == "full");
  const double total = timed.Now() - start;
  int guesses = 0, flags = 0;
  for (const solver::TLiveMove& m : play.Moves) {
    guesses += m.Guess;
    flags += !m.Move.Open;
    if (listMoves) {
      out << "  " << (m.Move.Open ? "open " : "flag ") << m.Move.Cell.X << " " << m.Move.Cell.Y
          << (m.Guess ? " (guess)" : "") << "\n";
    }
  }
  out << "moves: " << play.Moves.size() << " (open " << play.Moves.size() - flags << ", flag " << flags << ", guesses "
      << guesses << ")\n";
  out << "board reads: " << play.Account.Reads << "\n";
  out << "ended: " << SearchEndLine(play.Account) << "\n";
  out << "messages: " << timed.Messages << "\n";
  PrintTiming(timed, total, static_cast<int>(play.Moves.size()), out);
  PrintDoubtfulCells("play", play.Account.Doubtful, err);
  err << "tarvinok-cli play: " << SearchEndLine(play.Account) << "\n";
  return IsFault(play.Account.End) ? 1 : 0;
}

}  // namespace cli
