// "Играть до конца" from the assistant's main window on seeded games, against the simulator on
// the same boards: for each game g, sapper.exe starts on the board that the simulator's game g
// has (sim::GameSeed(seed, g)), the search picture's popup menu is opened with a right click of
// the real pointer and the item chosen with the keyboard, and the game's state file tells how the
// game ended. The simulator plays game g in this process with the full player from the same
// corner. Prints both win rates, how many boards ended alike, and the window's time per game.
// Usage: menu_play.exe [--level beginner|expert] [--games N] [--seed S]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "search_support.h"
#include "play/simulate.h"

namespace {

int OpenCells(const e2e::TState& state) {
  int open = 0;
  for (const std::string& row : state.View)
    for (char v : row) open += v >= '0' && v <= '8';
  return open;
}

}  // namespace

int main(int argc, char** argv) {
  std::string level = "beginner";
  int games = 50;
  std::uint64_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--level")) level = argv[i + 1];
    else if (!std::strcmp(argv[i], "--games")) games = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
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
  e2e::TChild assistant;
  HWND form = nullptr, picture = nullptr;

  int windowWon = 0, simWon = 0, alike = 0, failed = 0;
  std::vector<double> seconds;
  for (int g = 0; g < games; ++g) {
    const std::wstring stateFile = dir.File(L"state" + std::to_wstring(g) + L".txt");
    e2e::TChild game;
    HWND window = nullptr;
    const std::wstring args = L"--level " + std::wstring(level.begin(), level.end()) + L" --seed " +
                              std::to_wstring(sim::GameSeed(seed, g)) + L" --state-file \"" + stateFile + L"\"";
    const std::string why = e2e::StartSideBySide(game, args, assistant, window, form, picture);
    if (!why.empty()) return std::fprintf(stderr, "game %d: %s\n", g, why.c_str()), 1;
    e2e::WaitForBoard(gc.Width, gc.Height);
    e2e::TState state;
    bool ended = false;
    double took = 0;
    if (e2e::OpenPictureMenu(picture, false)) {
      for (int i = 0; i < 3; ++i) e2e::SendKey(VK_DOWN);
      const DWORD start = ::GetTickCount();
      e2e::SendKey(VK_RETURN);
      ended = e2e::WaitUntil(
          [&] {
            return e2e::ParseState(e2e::ReadAll(stateFile), state) && state.Status != "playing" &&
                   e2e::Responds(form, 100);
          },
          300000);
      took = (::GetTickCount() - start) / 1000.0;
    }
    const sim::TGameResult simulated = sim::PlayGame(config, g);
    simWon += simulated.Won;
    if (!ended) {
      ++failed;
      std::printf("game %d: no end in the window\n", g);
      continue;
    }
    const bool won = state.Status == "won";
    windowWon += won;
    const bool same = won == simulated.Won && OpenCells(state) == simulated.SafeOpened;
    alike += same;
    seconds.push_back(took);
    std::printf("game %d: window %s in %.2f s, simulator %s%s\n", g, state.Status.c_str(), took,
                simulated.Won    ? "won"
                : simulated.Lost ? "lost"
                                 : "stopped",
                same ? "" : "  DIFFERENT");
    std::fflush(stdout);
  }
  std::sort(seconds.begin(), seconds.end());
  double total = 0;
  for (double s : seconds) total += s;
  std::printf("%s, %d games from seed %llu, first click in the bottom-right corner\n", level.c_str(), games,
              static_cast<unsigned long long>(seed));
  std::printf("window: won %d of %d (%.1f%%); simulator: won %d of %d (%.1f%%)\n", windowWon, games,
              100.0 * windowWon / games, simWon, games, 100.0 * simWon / games);
  std::printf("same end and same cells open: %d of %d; no end: %d\n", alike, games, failed);
  if (!seconds.empty())
    std::printf("window seconds per game: mean %.2f, median %.2f, max %.2f\n", total / seconds.size(),
                seconds[seconds.size() / 2], seconds.back());
  return failed == 0 && alike == games ? 0 : 1;
}
