// "Играть до конца" from the assistant's main window on seeded games, against the simulator on
// the same boards: for each game g, sapper.exe starts on the board that the simulator's game g
// has (sim::GameSeed(seed, g)), the search picture's popup menu is opened with a right click of
// the real pointer and the item chosen with the keyboard, and the game's state file tells how the
// game ended. The simulator plays game g in this process with the full player from the same
// corner. Prints both win rates, how many boards ended alike, and the window's time per game.
// With --before PROGRAM, another build of the assistant (beside this program, e.g.
// tarvinok-before.exe) plays every board too, right after this build, on a fresh start of the
// same game, so that both are timed side by side on the same machine at the same time.
// The game runs with --stats, so its state file tells how many mouse messages each build sent
// and how long the game took to handle them: the game's share of the time, measured in the
// window; the rest is the assistant's (capture, read, solver, sending) and this program's polling
// for the game's end (every 2 ms).
// Reads per game are those of the same player in process (the in-process game paints at once, so
// it reads no board twice); the simulator's moves are the clicks of a player that flags every
// proved mine and clicks every proved cell.
// Usage: menu_play.exe [--level beginner|expert] [--games N] [--seed S] [--before PROGRAM]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "game/inproc.h"
#include "play/live_play.h"
#include "play/simulate.h"
#include "search_support.h"

namespace {

// The performance counter in seconds: GetTickCount moves in steps of 10 to 16 ms on Windows.
double Seconds() {
  LARGE_INTEGER now, frequency;
  ::QueryPerformanceCounter(&now);
  ::QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int OpenCells(const e2e::TState& state) {
  int open = 0;
  for (const std::string& row : state.View)
    for (char v : row) open += v >= '0' && v <= '8';
  return open;
}

// The line "stats messages M clicks C settles S writes W handled-us H drawn-us D file-us F" of a
// state file written under --stats.
struct TGameCost {
  long long Messages = 0, Clicks = 0, Settles = 0, Writes = 0;
  double HandledUs = 0, DrawnUs = 0, FileUs = 0;
};

bool ParseCost(const std::string& text, TGameCost& cost) {
  const std::size_t at = text.find("\nstats ");
  if (at == std::string::npos) return false;
  std::istringstream in(text.substr(at + 7));
  std::string m, c, s, w, h, d, f;
  return static_cast<bool>(in >> m >> cost.Messages >> c >> cost.Clicks >> s >> cost.Settles >> w >> cost.Writes >> h >>
                           cost.HandledUs >> d >> cost.DrawnUs >> f >> cost.FileUs) &&
         m == "messages" && c == "clicks" && s == "settles" && w == "writes" && h == "handled-us" && d == "drawn-us" &&
         f == "file-us";
}

// One build of the assistant and how it did.
struct TAssistantRun {
  std::wstring Program;
  e2e::TChild Child;
  int Won = 0, Alike = 0, Failed = 0;
  std::vector<double> Seconds;
  TGameCost Cost;  // summed over the games that ended
};

// Plays game g with the assistant; false with a line on stderr when the programs did not start.
bool PlayOne(TAssistantRun& run, const std::wstring& args, const std::wstring& stateFile, const sapper::TGameConfig& gc,
             const sim::TGameResult& simulated, int g) {
  e2e::TChild game;
  HWND window = nullptr, form = nullptr, picture = nullptr;
  const std::string why = e2e::StartSideBySide(game, args, run.Child, window, form, picture, run.Program);
  if (!why.empty()) return std::fprintf(stderr, "game %d: %s\n", g, why.c_str()), false;
  e2e::WaitForBoard(gc.Width, gc.Height);
  e2e::TState state;
  bool ended = false;
  double took = 0;
  if (e2e::OpenPictureMenu(picture, false)) {
    for (int i = 0; i < 3; ++i) e2e::SendKey(VK_DOWN);
    const double start = Seconds();
    e2e::SendKey(VK_RETURN);
    // Polled every 2 ms: the end is seen about 1 ms after it on average, where a poll every 20 ms
    // added about 10 ms to every game of both builds.
    ended = e2e::WaitUntil(
        [&] {
          return e2e::ParseState(e2e::ReadAll(stateFile), state) && state.Status != "playing" &&
                 e2e::Responds(form, 100);
        },
        300000, 2);
    took = Seconds() - start;
  }
  const std::string name = win::Narrow(run.Program);
  if (!ended) {
    ++run.Failed;
    std::printf("game %d: %s: no end in the window\n", g, name.c_str());
    return true;
  }
  const bool won = state.Status == "won";
  run.Won += won;
  const bool same = won == simulated.Won && OpenCells(state) == simulated.SafeOpened;
  run.Alike += same;
  run.Seconds.push_back(took);
  TGameCost cost;
  if (ParseCost(e2e::ReadAll(stateFile), cost)) {
    run.Cost.Messages += cost.Messages;
    run.Cost.Clicks += cost.Clicks;
    run.Cost.Settles += cost.Settles;
    run.Cost.Writes += cost.Writes;
    run.Cost.HandledUs += cost.HandledUs;
    run.Cost.DrawnUs += cost.DrawnUs;
    run.Cost.FileUs += cost.FileUs;
  } else {
    std::printf("game %d: %s: no stats line in the state file\n", g, name.c_str());
  }
  std::printf("game %d: %s %s in %.2f s, simulator %s%s\n", g, name.c_str(), state.Status.c_str(), took,
              simulated.Won    ? "won"
              : simulated.Lost ? "lost"
                               : "stopped",
              same ? "" : "  DIFFERENT");
  std::fflush(stdout);
  return true;
}

void PrintSeconds(const TAssistantRun& run) {
  std::vector<double> seconds = run.Seconds;
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  double total = 0;
  for (double s : seconds) total += s;
  const double games = static_cast<double>(seconds.size());
  const std::string name = win::Narrow(run.Program);
  std::printf("%s: seconds per game: mean %.2f, median %.2f, max %.2f\n", name.c_str(), total / games,
              seconds[seconds.size() / 2], seconds.back());
  const double handled = run.Cost.HandledUs / 1e6 / games;
  std::printf(
      "%s: in the game window, per game: %.1f clicks, %.1f messages, %.1f handed to the screen, %.1f state file "
      "writes; the game handling them %.3f s (drawing %.3f s, state file %.3f s, %.2f ms per message); the rest "
      "%.3f s\n",
      name.c_str(), run.Cost.Clicks / games, run.Cost.Messages / games, run.Cost.Settles / games,
      run.Cost.Writes / games, handled, run.Cost.DrawnUs / 1e6 / games, run.Cost.FileUs / 1e6 / games,
      run.Cost.Messages > 0 ? run.Cost.HandledUs / 1e3 / run.Cost.Messages : 0.0, total / games - handled);
}

}  // namespace

int main(int argc, char** argv) {
  std::string level = "beginner";
  int games = 50;
  std::uint64_t seed = 1;
  std::string before;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--level")) level = argv[i + 1];
    else if (!std::strcmp(argv[i], "--games")) games = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (!std::strcmp(argv[i], "--before")) before = argv[i + 1];
  }
  const sapper::TGameConfig gc =
      sapper::TGameConfig::ForLevel(level == "expert" ? sapper::TLevel::Expert : sapper::TLevel::Beginner);
  sim::TSimConfig config;
  config.Width = gc.Width;
  config.Height = gc.Height;
  config.Mines = config.KnownMines = gc.Mines;
  config.Seed = seed;
  config.FirstClick = TMapCell{gc.Width, gc.Height};  // the bottom-right corner

  e2e::TTempDir dir(L"tarvinok-menu-play");
  std::vector<TAssistantRun> runs(before.empty() ? 1 : 2);
  runs[0].Program = L"tarvinok.exe";
  if (!before.empty()) runs[1].Program = win::Widen(before);

  int simWon = 0;
  long long clicks = 0, reads = 0, simMoves = 0;
  for (int g = 0; g < games; ++g) {
    const sim::TGameResult simulated = sim::PlayGame(config, g);
    simWon += simulated.Won;
    simMoves += simulated.Moves;
    // The same player in process, from the same first click (one click).
    sapper::TGame replay(gc, sim::GameSeed(seed, g));
    replay.Open(gc.Width - 1, gc.Height - 1);
    sapper::TInProcessGame replayWindow(replay);
    const solver::TLivePlay played =
        solver::PlayWithSolver(replayWindow, true, solver::cUNKNOWN_MINES, sim::SolverFirstClick(config));
    clicks += 1 + static_cast<long long>(played.Moves.size());
    reads += played.Account.Reads;

    for (std::size_t a = 0; a < runs.size(); ++a) {
      const std::wstring stateFile = dir.File(L"state" + std::to_wstring(g) + L"-" + std::to_wstring(a) + L".txt");
      const std::wstring args = L"--level " + std::wstring(level.begin(), level.end()) + L" --seed " +
                                std::to_wstring(sim::GameSeed(seed, g)) + L" --stats --state-file \"" + stateFile +
                                L"\"";
      // One assistant on the screen at a time.
      for (std::size_t other = 0; other < runs.size(); ++other)
        if (other != a) runs[other].Child.Kill();
      if (!PlayOne(runs[a], args, stateFile, gc, simulated, g)) return 1;
    }
  }
  std::printf("%s, %d games from seed %llu, first click in the bottom-right corner\n", level.c_str(), games,
              static_cast<unsigned long long>(seed));
  bool ok = true;
  for (const TAssistantRun& run : runs) {
    std::printf("%s: won %d of %d (%.1f%%); simulator: won %d of %d (%.1f%%)\n", win::Narrow(run.Program).c_str(),
                run.Won, games, 100.0 * run.Won / games, simWon, games, 100.0 * simWon / games);
    std::printf("%s: same end and same cells open: %d of %d; no end: %d\n", win::Narrow(run.Program).c_str(), run.Alike,
                games, run.Failed);
    PrintSeconds(run);
    ok = ok && run.Failed == 0 && run.Alike == games;
  }
  if (games > 0)
    std::printf(
        "per game, in process: %.1f reads, %.1f clicks (the simulator's moves, every proved mine flagged: %.1f)\n",
        static_cast<double>(reads) / games, static_cast<double>(clicks) / games, static_cast<double>(simMoves) / games);
  return ok ? 0 : 1;
}
