// tarvinok-cli sim: plays many games of the stand-in game in process with one solver and prints
// the win rate with its 95% interval, the share of safe cells opened, moves, guesses and time.
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#if defined(_WIN32)
#include <io.h>
#define TARVINOK_ISATTY _isatty
#define TARVINOK_FILENO _fileno
#else
#include <unistd.h>
#define TARVINOK_ISATTY isatty
#define TARVINOK_FILENO fileno
#endif

#include "cli/commands.h"
#include "core/board.h"
#include "game/game.h"
#include "game/options.h"
#include "play/simulate.h"
#include "solver/solver.h"

namespace cli {
namespace {

const char* const kUsage =
    "[--level beginner|intermediate|expert | --size WxH --mines N] [--games N] [--seed S] "
    "[--first-click corner|center|C,R] [--rules xp|safe|zero|opening] [--solver counting|logic|full] [--pixels] "
    "[--threads N] [--json] [--games-out FILE] [--help]  play many games in process and print how the solver does";

// What --help adds to the usage line: the choices spelled out, the boards from the game's own
// levels and limits.
std::string HelpText() {
  std::ostringstream help;
  help << "  --level        ";
  for (const TStandardLevel& l : cSTANDARD_LEVELS) {
    help << l.Name << " " << l.Columns << "x" << l.Rows << "/" << l.Mines << (&l == &cSTANDARD_LEVELS[2] ? "" : ", ");
  }
  help << " (default expert)\n"
       << "  --size, --mines  any other board, W " << sapper::cMIN_SIDE << " to " << sapper::cMAX_WIDTH << ", H "
       << sapper::cMIN_SIDE << " to " << sapper::cMAX_HEIGHT << "\n";
  help << "  --games        games to play (default 1000); --seed S: the boards (same seed, same boards)\n"
          "  --first-click  corner (bottom-right, the default), center, or C,R counted from 1\n"
          "  --rules        what the first click is spared:\n"
          "                   xp       never a mine: a mine under it moves to the first free cell from the\n"
          "                            top-left, as in the stand-in game and the real one (default)\n"
          "                   safe     never a mine: the mines are uniform over every other cell\n"
          "                   zero     no mine on it or around it, so it opens an area (also: opening)\n"
          "  --solver       counting, logic (never guesses) or full (default)\n"
          "  --pixels       read every board through the drawn picture, as the assistant does\n"
          "  --threads      threads to play on (default 2); --json: one JSON object\n"
          "  --games-out    also write one line per game to FILE: its index from 0, W (won), L (lost) or\n"
          "                 S (stopped), its guesses, and of its last guess (the one that lost a lost\n"
          "                 game) the step that chose it (safest, lookahead, endgame, pair, region;\n"
          "                 none), its chance of being safe and the numbers shown then; two runs on the\n"
          "                 same seed are the same boards, so their files compare game by game\n"
          "                 (scripts/sim-pair)\n";
  return help.str();
}

bool ParseInt(const std::string& text, long long low, long long high, long long& value) {
  std::uint64_t v = 0;
  if (!sapper::ParseNumber(text, static_cast<std::uint64_t>(high), v) || static_cast<long long>(v) < low) return false;
  value = static_cast<long long>(v);
  return true;
}

bool ParseSeed(const std::string& text, std::uint64_t& value) { return sapper::ParseNumber(text, UINT64_MAX, value); }

// "AxB" or "A,B" into two numbers.
bool ParsePair(const std::string& text, char separator, long long& a, long long& b) {
  const std::size_t at = text.find(separator);
  if (at == std::string::npos) return false;
  return ParseInt(text.substr(0, at), 0, 1000000, a) && ParseInt(text.substr(at + 1), 0, 1000000, b);
}

const char* SolverName(sim::TSolverKind kind) {
  switch (kind) {
    case sim::TSolverKind::Counting: return "counting";
    case sim::TSolverKind::Logic: return "logic";
    default: return "full";
  }
}

const char* GuessKindName(solver::TGuessKind kind) {
  switch (kind) {
    case solver::TGuessKind::Safest: return "safest";
    case solver::TGuessKind::LookAhead: return "lookahead";
    case solver::TGuessKind::Endgame: return "endgame";
    case solver::TGuessKind::ForcedPair: return "pair";
    case solver::TGuessKind::Region: return "region";
    default: return "none";
  }
}

// The command line as given: each option's value read, nothing checked against the others yet.
struct TSimArgs {
  sim::TSimConfig Config;  // games, seed, solver, pixels and threads are final here
  sapper::TLevel Level = sapper::TLevel::Expert;
  bool HaveLevel = false, HaveSize = false, HaveMines = false;
  long long Width = 0, Height = 0, Mines = 0;
  std::string FirstClick = "corner";
  std::string Rules = "xp";  // "opening" already read as "zero"
  std::string GamesOut;
  bool Json = false;
  bool Help = false;
};

// Reads every option; false with the one-line message for the first one that is unknown, has no
// value or has a value it does not take.
bool ParseSimArgs(const TArgs& args, TSimArgs& a, std::string& error) {
  a.Config.Threads = 2;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--pixels" || name == "--json" || name == "--help") {
      (name == "--pixels" ? a.Config.Pixels : name == "--json" ? a.Json : a.Help) = true;
      if (a.Help) return true;
      continue;
    }
    const bool takesValue = name == "--level" || name == "--size" || name == "--mines" || name == "--games" ||
                            name == "--seed" || name == "--first-click" || name == "--rules" || name == "--solver" ||
                            name == "--threads" || name == "--games-out";
    if (!takesValue) return error = "unknown argument '" + name + "'", false;
    if (i + 1 >= args.size()) return error = name + " needs a value", false;
    const std::string& value = args[++i];
    long long n = 0;
    if (name == "--level") {
      if (!sapper::LevelFromName(value, a.Level))
        return error = "bad --level '" + value + "' (beginner, intermediate or expert)", false;
      a.HaveLevel = true;
    } else if (name == "--size") {
      if (!ParsePair(value, 'x', a.Width, a.Height) || a.Width < sapper::cMIN_SIDE || a.Width > sapper::cMAX_WIDTH ||
          a.Height < sapper::cMIN_SIDE || a.Height > sapper::cMAX_HEIGHT)
        return error = "bad --size '" + value + "' (WxH, W " + std::to_string(sapper::cMIN_SIDE) + " to " +
                       std::to_string(sapper::cMAX_WIDTH) + ", H " + std::to_string(sapper::cMIN_SIDE) + " to " +
                       std::to_string(sapper::cMAX_HEIGHT) + ")",
               false;
      a.HaveSize = true;
    } else if (name == "--mines") {
      if (!ParseInt(value, 1, 1000000, a.Mines)) return error = "bad --mines '" + value + "'", false;
      a.HaveMines = true;
    } else if (name == "--games") {
      if (!ParseInt(value, 1, 100000000, n)) return error = "bad --games '" + value + "' (1 to 100000000)", false;
      a.Config.Games = static_cast<int>(n);
    } else if (name == "--seed") {
      if (!ParseSeed(value, a.Config.Seed)) return error = "bad --seed '" + value + "' (0 to 2^64-1)", false;
    } else if (name == "--first-click") {
      a.FirstClick = value;
    } else if (name == "--rules") {
      if (value != "xp" && value != "safe" && value != "zero" && value != "opening")
        return error = "bad --rules '" + value + "' (xp, safe, zero or opening)", false;
      a.Rules = value == "opening" ? "zero" : value;
    } else if (name == "--solver") {
      if (value == "counting") a.Config.Solver = sim::TSolverKind::Counting;
      else if (value == "logic") a.Config.Solver = sim::TSolverKind::Logic;
      else if (value == "full") a.Config.Solver = sim::TSolverKind::Full;
      else return error = "bad --solver '" + value + "' (counting, logic or full)", false;
    } else if (name == "--threads") {
      if (!ParseInt(value, 1, 64, n)) return error = "bad --threads '" + value + "' (1 to 64)", false;
      a.Config.Threads = static_cast<int>(n);
    } else if (name == "--games-out") {
      if (value.empty()) return error = "--games-out needs a file name", false;
      a.GamesOut = value;
    }
  }
  return true;
}

// The options together: the board (a level, or a size with mines within the game's limits), the
// first click inside it, and rules that leave the mines room. Fills a.Config; false with the
// message of the first that does not fit.
bool CheckSimArgs(TSimArgs& a, std::string& error) {
  sim::TSimConfig& config = a.Config;
  if (a.HaveLevel && (a.HaveSize || a.HaveMines)) return error = "--level excludes --size and --mines", false;
  if (a.HaveSize != a.HaveMines) return error = a.HaveSize ? "--size needs --mines" : "--mines needs --size", false;
  if (!a.HaveSize) {
    const sapper::TGameConfig standard = sapper::TGameConfig::ForLevel(a.Level);
    a.Width = standard.Width, a.Height = standard.Height, a.Mines = standard.Mines;
  }
  const long long most = sapper::MaxMines(static_cast<int>(a.Width), static_cast<int>(a.Height));
  if (a.Mines < sapper::cMIN_MINES || a.Mines > most)
    return error = "bad --mines '" + std::to_string(a.Mines) + "' (" + std::to_string(sapper::cMIN_MINES) + " to " +
                   std::to_string(most) + " on this size)",
           false;
  config.Width = static_cast<int>(a.Width);
  config.Height = static_cast<int>(a.Height);
  config.Mines = static_cast<int>(a.Mines);
  config.KnownMines = config.Mines;  // the standard levels' count, or the one the caller gave

  if (a.FirstClick == "corner") {
    // The bottom-right corner: under the XP rule a mine under the first click moves to the top-left
    // corner, next to a top-left click, where it would spoil the chance of opening an area.
    config.FirstClick = TMapCell{config.Width, config.Height};
  } else if (a.FirstClick == "center") {
    config.FirstClick = TMapCell{config.Width / 2 + 1, config.Height / 2 + 1};
  } else {
    long long c = 0, r = 0;
    if (!ParsePair(a.FirstClick, ',', c, r) || c < 1 || c > a.Width || r < 1 || r > a.Height)
      return error = "bad --first-click '" + a.FirstClick + "' (corner, center or C,R counted from 1 inside the board)",
             false;
    config.FirstClick = TMapCell{static_cast<int>(c), static_cast<int>(r)};
  }
  config.Rules = a.Rules == "zero" ? sim::TRules::Zero : a.Rules == "safe" ? sim::TRules::Safe : sim::TRules::Xp;
  if (config.Rules == sim::TRules::Zero) {
    int kept = 0;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const int c = config.FirstClick.X + dc, r = config.FirstClick.Y + dr;
        kept += c >= 1 && r >= 1 && c <= config.Width && r <= config.Height;
      }
    }
    if (config.Mines > config.Width * config.Height - kept)
      return error = "bad --mines '" + std::to_string(a.Mines) + "': too many for --rules zero", false;
  }
  return true;
}

// One line per game: its index, W/L/S, its guesses, and its last guess's step, safety and the
// numbers shown then.
void WriteGameLines(const std::vector<sim::TGameResult>& perGame, std::ostream& file) {
  for (std::size_t i = 0; i < perGame.size(); ++i) {
    const sim::TGameResult& g = perGame[i];
    const char result = g.Won ? 'W' : g.Lost ? 'L' : 'S';
    file << i << ' ' << result << ' ' << g.Guesses << ' ' << GuessKindName(g.LastGuessKind) << ' '
         << std::setprecision(4) << g.LastGuessSafe << ' ' << g.LastGuessShown << '\n';
  }
}

void PrintJson(const TSimArgs& a, const sim::TSimSummary& s, std::ostream& out) {
  const sim::TSimConfig& config = a.Config;
  out << std::setprecision(6) << "{\"solver\":\"" << SolverName(config.Solver) << "\",\"width\":" << config.Width
      << ",\"height\":" << config.Height << ",\"mines\":" << config.Mines << ",\"rules\":\"" << a.Rules
      << "\",\"first_click\":[" << config.FirstClick.X << "," << config.FirstClick.Y << "],\"seed\":" << config.Seed
      << ",\"pixels\":" << (config.Pixels ? "true" : "false") << ",\"games\":" << s.Games << ",\"won\":" << s.Won
      << ",\"lost\":" << s.Lost << ",\"stopped\":" << s.Stopped << ",\"inconsistent\":" << s.Inconsistent
      << ",\"win_rate\":" << s.WinRate << ",\"win_low\":" << s.WinLow << ",\"win_high\":" << s.WinHigh
      << ",\"safe_share\":" << s.SafeShare << ",\"moves\":" << s.Moves << ",\"guesses\":" << s.Guesses
      << ",\"ms_per_game\":" << s.MeanMs << ",\"ms_median\":" << s.MedianMs << ",\"ms_max\":" << s.MaxMs
      << ",\"threads\":" << s.Threads
      << ",\"seconds\":" << s.TotalSeconds << ",\"reads\":" << s.Reads << ",\"misread_cells\":" << s.MisreadCells
      << ",\"misread_games\":" << s.MisreadGames << ",\"doubtful_reads\":" << s.DoubtfulReads
      << ",\"doubtful_games\":" << s.DoubtfulGames << ",\"us_per_read\":" << s.MicrosPerRead
      << ",\"inexact_boards\":" << s.InexactBoards << ",\"max_nodes\":" << s.MaxNodes
      << ",\"lost_on_proved\":" << s.LostOnProved << ",\"guess_steps\":{";
  const char* comma = "";
  for (int k = 1; k < sim::cGUESS_KINDS; ++k) {
    const sim::TGuessSum& step = s.Steps[k];
    out << comma << '"' << GuessKindName(static_cast<solver::TGuessKind>(k)) << "\":{\"guesses\":" << step.Guesses
        << ",\"lost\":" << step.Lost << ",\"foreseen\":" << step.Foreseen << ",\"variance\":" << step.Variance
        << "}";
    comma = ",";
  }
  out << "}}\n";
}

void PrintText(const TSimArgs& a, const sim::TSimSummary& s, std::ostream& out) {
  const sim::TSimConfig& config = a.Config;
  const double pct = 100.0;
  out << std::fixed << std::setprecision(2);
  out << "solver " << SolverName(config.Solver) << ", " << config.Width << "x" << config.Height << " with "
      << config.Mines << " mines, rules " << a.Rules << ", first click " << config.FirstClick.X << ","
      << config.FirstClick.Y << ", seed " << config.Seed << (config.Pixels ? ", through the pixels" : "") << "\n";
  out << "games " << s.Games << ": won " << s.Won << ", lost " << s.Lost << ", stopped " << s.Stopped
      << ", inconsistent " << s.Inconsistent << "\n";
  out << "win rate " << s.WinRate * pct << "% (95% interval " << s.WinLow * pct << "% to " << s.WinHigh * pct << "%)\n";
  out << "safe cells opened " << s.SafeShare * pct << "% on average\n";
  out << "moves per game " << s.Moves << ", guesses per game " << s.Guesses << "\n";
  out << std::setprecision(3) << "time per game " << s.MeanMs << " ms mean, " << s.MedianMs
      << " ms median, " << s.MaxMs << " ms the slowest (one thread); " << s.TotalSeconds << " s on " << s.Threads
      << " thread(s)\n";
  if (config.Solver != sim::TSolverKind::Counting) {
    out << "largest enumeration " << s.MaxNodes << " nodes; boards over the budget " << s.InexactBoards << "\n";
  }
  if (config.Pixels) {
    out << "board reads " << s.Reads << ", " << s.MicrosPerRead << " us each (drawing included); misread cells "
        << s.MisreadCells << " in " << s.MisreadGames << " game(s); doubtful reads " << s.DoubtfulReads << " in "
        << s.DoubtfulGames << " game(s)\n";
  }
  out << "games lost on a move called proved " << s.LostOnProved << "\n";
  // Each step's guesses against its own chances: lost as often as they said, within a few
  // standard deviations, when the chances are right. Last, so that their precision carries into
  // no figure above.
  for (int k = 1; k < sim::cGUESS_KINDS; ++k) {
    const sim::TGuessSum& step = s.Steps[k];
    if (step.Guesses == 0) continue;
    out << std::setprecision(1) << "guesses of the step " << GuessKindName(static_cast<solver::TGuessKind>(k)) << " "
        << step.Guesses << ": lost " << step.Lost << ", the chances foresaw " << step.Foreseen << " ("
        << std::setprecision(2) << std::showpos << step.Deviation() << std::noshowpos << " sd)\n";
  }
}

int Bad(std::ostream& err, const std::string& message) {
  err << "sim: " << message << "\n";
  return 2;
}

int RunSim(const TArgs& args, std::ostream& out, std::ostream& err) {
  TSimArgs a;
  std::string error;
  if (!ParseSimArgs(args, a, error)) return Bad(err, error);
  if (a.Help) {
    out << "usage: tarvinok-cli sim " << kUsage << "\n" << HelpText();
    return 0;
  }
  if (!CheckSimArgs(a, error)) return Bad(err, error);

  // Opened before the games are played, so that a path that cannot be written costs no run.
  std::ofstream perGameFile;
  if (!a.GamesOut.empty()) {
    perGameFile.open(a.GamesOut, std::ios::out | std::ios::trunc);
    if (!perGameFile) return Bad(err, "--games-out: cannot write '" + a.GamesOut + "'");
  }

  const bool showProgress = &err == &std::cerr && TARVINOK_ISATTY(TARVINOK_FILENO(stderr));
  std::function<void(int, int)> progress;
  if (showProgress) {
    progress = [&](int done, int won) {
      err << "\r" << done << "/" << a.Config.Games << " games, " << won << " won" << std::flush;
    };
  }
  std::vector<sim::TGameResult> perGame;
  const sim::TSimSummary s = sim::RunSimulation(a.Config, progress, a.GamesOut.empty() ? nullptr : &perGame);
  if (showProgress) err << "\n";
  if (!a.GamesOut.empty()) {
    WriteGameLines(perGame, perGameFile);
    perGameFile.close();
    if (!perGameFile) return Bad(err, "--games-out: cannot write '" + a.GamesOut + "'");
  }

  if (a.Json) PrintJson(a, s, out);
  else PrintText(a, s, out);
  if (a.Config.Pixels && s.MisreadCells > 0) {
    err << "sim: " << s.MisreadCells << " cell(s) read differently from the game in " << s.MisreadGames << " game(s)\n";
    return 1;
  }
  if (a.Config.Pixels && s.DoubtfulReads > 0) {
    err << "sim: " << s.DoubtfulReads << " board read(s) with a cell of colours none of the game's in "
        << s.DoubtfulGames << " game(s)\n";
    return 1;
  }
  return 0;
}

}  // namespace

TARVINOK_COMMAND("sim", kUsage, RunSim);

}  // namespace cli
