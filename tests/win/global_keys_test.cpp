// The global keys and the hint, pressed as a player presses them: sapper.exe on a seeded game in
// front, tarvinok.exe beside it, the keys sent through the window system (xdotool on the X
// display under Wine; SendInput where there is no xdotool). Each key must do what its menu item
// does; the hint must show marks over the game, send the game nothing, and go away on a key, a
// click or a search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/inproc.h"
#include "play/hint.h"
#include "play/live_play.h"
#include "play/simulate.h"
#include "search_support.h"
#include "win32/base/dib.h"
#include "win32/base/scoped.h"
#include "win32/win_platform.h"

namespace {

using e2e::TChild;

// Presses a key combination as xdotool names it ("ctrl+alt+h", "Escape") with the keyboard focus
// on window: under Wine, xdotool gives the X window behind it the focus and sends the keys
// through the X server (the X window is the one Wine names in the window's property
// "__wine_x11_whole_window"); elsewhere, SetForegroundWindow and SendInput. xdotool's process
// cannot be waited for from Wine, so the caller waits for what the key does.
void PressKeys(HWND window, const std::string& keys) {
  const auto xWindow = reinterpret_cast<std::uintptr_t>(::GetPropW(window, L"__wine_x11_whole_window"));
  if (xWindow != 0) {
    std::wstring line = L"Z:\\usr\\bin\\xdotool windowfocus --sync " + std::to_wstring(xWindow) + L" key " +
                        std::wstring(keys.begin(), keys.end());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (::CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      if (pi.hProcess) ::CloseHandle(pi.hProcess);
      if (pi.hThread) ::CloseHandle(pi.hThread);
      return;
    }
  }
  ::SetForegroundWindow(window);
  std::vector<WORD> down;
  if (keys.rfind("ctrl+alt+", 0) == 0) down = {VK_CONTROL, VK_MENU, static_cast<WORD>(::toupper(keys.back()))};
  else if (keys == "Escape") down = {VK_ESCAPE};
  std::vector<INPUT> input;
  for (WORD k : down) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = k;
    input.push_back(i);
  }
  for (auto k = down.rbegin(); k != down.rend(); ++k) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = *k;
    i.ki.dwFlags = KEYEVENTF_KEYUP;
    input.push_back(i);
  }
  ::SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

std::vector<std::string> ViewOf(const sapper::TGame& game) {
  e2e::TState state;
  e2e::ParseState(game.StateText(), state);
  return state.View;
}

// The hint's window of the assistant's process, when it shows.
HWND ShownHint(DWORD pid) {
  for (HWND w = ::FindWindowExW(nullptr, nullptr, L"TarvinokHint", nullptr); w;
       w = ::FindWindowExW(nullptr, w, L"TarvinokHint", nullptr)) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(w, &owner);
    if (owner == pid && ::IsWindowVisible(w)) return w;
  }
  return nullptr;
}

// The screen over the window's client area, as the player sees it.
TPicture ScreenOverClient(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const int w = client.right - client.left, h = client.bottom - client.top;
  TPicture picture;
  const win::TScopedGetDC screen(nullptr);
  const win::TScopedMemDC memory(screen.Get());
  const win::TScopedBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), w, h));
  {
    const win::TScopedSelect select(memory.Get(), bitmap.Get());
    ::BitBlt(memory.Get(), 0, 0, w, h, screen.Get(), client.left, client.top, SRCCOPY);
  }
  win::ReadBitmap(bitmap.Get(), picture);
  return picture;
}

// The game's own drawing of its client area.
TPicture GameDrawing(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  TPicture picture(client.right, client.bottom);
  win::WinGamePlatform().CaptureClientArea(win::FromHWND(window), picture);
  return picture;
}

// The first seeded Expert game whose one open cell, (15, 8), leaves both the counting search and
// the logic player work; counted and logic: that game after each has played it in process.
std::uint64_t ExpertSeedWithWork(sapper::TGame& counted, sapper::TGame& logic) {
  const sapper::TGameConfig config = sapper::TGameConfig::ForLevel(sapper::TLevel::Expert);
  for (std::uint64_t s = 1; s < 200; ++s) {
    counted = sapper::TGame(config, s);
    counted.Open(14, 7);
    const std::vector<std::string> opened = ViewOf(counted);
    sapper::TInProcessGame countedWindow(counted);
    THelper(countedWindow).Run();
    if (ViewOf(counted) == opened) continue;
    logic = sapper::TGame(config, s);
    logic.Open(14, 7);
    sapper::TInProcessGame window(logic);
    if (solver::PlayWithSolver(window, false).Moves.size() >= 40) return s;
  }
  return 0;
}

class GlobalKeys : public ::testing::Test {
 protected:
  void StartBoth(const std::wstring& gameArguments) {
    StateFile = Dir.File(L"state.txt");
    ASSERT_EQ(e2e::StartSideBySide(Game, gameArguments + L" --state-file \"" + StateFile + L"\"", Assistant, GameWindow,
                                   AssistantWindow, SearchPicture),
              "");
    Before = e2e::ReadAll(StateFile);
    ASSERT_TRUE(e2e::ParseState(Before, BeforeState)) << Before;
    ASSERT_TRUE(e2e::WaitForBoard(BeforeState.Width, BeforeState.Height)) << "the game window never showed its board";
  }

  // The game's window in front, as a player has it.
  void GameInFront() {
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
          ::SetForegroundWindow(GameWindow);
          return ::GetForegroundWindow() == GameWindow;
        },
        10000))
        << "the game window did not come to the front";
  }

  // Presses the keys with the game in front and waits until the game's state has changed and
  // settled.
  std::string PressAndSettle(const std::string& keys, DWORD timeoutMs = 120000) {
    GameInFront();
    const std::string before = e2e::ReadAll(StateFile);
    PressKeys(GameWindow, keys);
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::ReadAll(StateFile) != before; }, 20000))
        << "the game took no move; the search picture says \"" << PictureSays() << "\"";
    std::string after;
    EXPECT_TRUE(e2e::WaitSettled(StateFile, AssistantWindow, 1000, timeoutMs, after)) << "no end in time";
    return after;
  }

  // What the search picture says (the last search's or hint's end), empty when nothing.
  std::string PictureSays() const {
    wchar_t text[512] = {};
    ::GetWindowTextW(SearchPicture, text, 512);
    return win::Narrow(text);
  }

  HWND WaitForHint(bool shown) {
    HWND hint = nullptr;
    e2e::WaitUntil([&] { return ((hint = ShownHint(Assistant.Pid())) != nullptr) == shown; }, 10000);
    return hint;
  }

  e2e::TTempDir Dir{L"tarvinok-keys"};
  std::wstring StateFile;
  TChild Game, Assistant;
  HWND GameWindow = nullptr, AssistantWindow = nullptr, SearchPicture = nullptr;
  std::string Before;
  e2e::TState BeforeState;
};

// Ctrl+Alt+S and Ctrl+Alt+D with the game in front: the counting search and the logic player,
// each ending where the same player ends in process.
TEST_F(GlobalKeys, SearchKeysPlayAsTheirMenuItems) {
  sapper::TGame counted(sapper::TGameConfig::ForLevel(sapper::TLevel::Beginner), 1), logic = counted;
  const std::uint64_t seed = ExpertSeedWithWork(counted, logic);
  ASSERT_NE(seed, 0u);
  for (const bool counting : {true, false}) {
    SCOPED_TRACE(counting ? "ctrl+alt+s" : "ctrl+alt+d");
    StartBoth(L"--level expert --seed " + std::to_wstring(seed) + L" --open 15,8");
    e2e::TState state;
    const std::string after = PressAndSettle(counting ? "ctrl+alt+s" : "ctrl+alt+d");
    ASSERT_TRUE(e2e::ParseState(after, state)) << after;
    EXPECT_EQ(state.View, ViewOf(counting ? counted : logic));
    EXPECT_TRUE(Assistant.Running());
    Game.Kill();
  }
}

// Ctrl+Alt+F on a fresh game: the whole game from the corner, as the simulator plays that board.
TEST_F(GlobalKeys, WholeGameKeyPlaysTheSimulatorsGame) {
  const sapper::TGameConfig gc = sapper::TGameConfig::ForLevel(sapper::TLevel::Beginner);
  sim::TSimConfig config;
  config.Width = gc.Width;
  config.Height = gc.Height;
  config.Mines = config.KnownMines = gc.Mines;
  config.Seed = 16;
  config.FirstClick = TMapCell{gc.Width, gc.Height};  // the bottom-right corner, as the window's player
  for (int g = 0; g < 3; ++g) {
    SCOPED_TRACE("game " + std::to_string(g));
    const sim::TGameResult simulated = sim::PlayGame(config, g);
    StartBoth(L"--level beginner --seed " + std::to_wstring(sim::GameSeed(config.Seed, g)));
    e2e::TState state;
    const std::string after = PressAndSettle("ctrl+alt+f");
    ASSERT_TRUE(e2e::ParseState(after, state)) << after;
    EXPECT_EQ(state.Status, simulated.Won ? "won" : "lost");
    int open = 0;
    for (const std::string& row : state.View)
      for (char v : row) open += v >= '0' && v <= '8';
    EXPECT_EQ(open, simulated.SafeOpened);
    Game.Kill();
  }
}

// Ctrl+Alt+H: marks over the game where the board proves something, nothing sent to the game;
// gone on Escape, on a click, and before a search reads the board.
TEST_F(GlobalKeys, HintShowsMarksSendsNothingAndGoes) {
  sapper::TGame counted(sapper::TGameConfig::ForLevel(sapper::TLevel::Beginner), 1), logic = counted;
  const std::uint64_t seed = ExpertSeedWithWork(counted, logic);
  ASSERT_NE(seed, 0u);
  StartBoth(L"--level expert --seed " + std::to_wstring(seed) + L" --open 15,8");
  const TPicture own = GameDrawing(GameWindow);
  ASSERT_EQ(ScreenOverClient(GameWindow), own) << "the screen shows something else over the game already";

  // What the marks must cover: the hint of the board as the state file shows it.
  THelper reader(win::WinGamePlatform());
  reader.ReadBoard();
  const THint expected = ChooseHint(reader.BoardMap(), 99);
  ASSERT_EQ(expected.End, THintEnd::Shown);
  ASSERT_FALSE(expected.Cells.empty());
  const TRect mapRect = reader.GameMapRect();

  for (const char* dismiss : {"Escape", "click", "ctrl+alt+d"}) {
    SCOPED_TRACE(dismiss);
    GameInFront();
    PressKeys(GameWindow, "ctrl+alt+h");
    const HWND hint = WaitForHint(true);
    ASSERT_NE(hint, nullptr) << "no hint window showed; the search picture says \"" << PictureSays() << "\"";
    const LONG_PTR ex = ::GetWindowLongPtrW(hint, GWL_EXSTYLE);
    EXPECT_EQ(ex & (WS_EX_TRANSPARENT | WS_EX_LAYERED | WS_EX_TOPMOST),
              WS_EX_TRANSPARENT | WS_EX_LAYERED | WS_EX_TOPMOST);
    EXPECT_NE(::GetForegroundWindow(), hint) << "the hint took the focus";
    // The screen over the game differs from the game's own drawing in every marked cell.
    TPicture screen;
    e2e::WaitUntil(
        [&] {
          screen = ScreenOverClient(GameWindow);
          return screen != own;
        },
        5000);
    ASSERT_EQ(screen.Width(), own.Width());
    for (const THintCell& c : expected.Cells) {
      int differ = 0;
      for (int y = 0; y < cCELL_SIZE; ++y)
        for (int x = 0; x < cCELL_SIZE; ++x) {
          const int px = mapRect.Left + (c.Cell.X - 1) * cCELL_SIZE + x,
                    py = mapRect.Top + (c.Cell.Y - 1) * cCELL_SIZE + y;
          differ += screen.Pixel(px, py) != own.Pixel(px, py);
        }
      EXPECT_GT(differ, 20) << "no mark over cell " << c.Cell.X << "," << c.Cell.Y;
    }
    EXPECT_EQ(e2e::ReadAll(StateFile), Before) << "the hint sent something to the game";

    if (std::string(dismiss) == "click") {
      // A click beside both windows.
      RECT r{};
      ::GetWindowRect(AssistantWindow, &r);
      e2e::ClickAt((r.left + r.right) / 2, r.bottom + 200);
    } else if (std::string(dismiss) == "Escape") {
      PressKeys(GameWindow, "Escape");
    } else {
      // A search: the marks go first, then the logic player plays as it does without them.
      std::string after = PressAndSettle("ctrl+alt+d");
      e2e::TState state;
      ASSERT_TRUE(e2e::ParseState(after, state)) << after;
      EXPECT_EQ(state.View, ViewOf(logic));
    }
    EXPECT_EQ(WaitForHint(false), nullptr) << "the marks stayed";
    if (std::string(dismiss) != "ctrl+alt+d") {
      EXPECT_TRUE(e2e::WaitUntil([&] { return ScreenOverClient(GameWindow) == own; }, 5000))
          << "the game does not show as before";
      EXPECT_EQ(e2e::ReadAll(StateFile), Before);
    }
  }
}

// The hint on a game window with another window over it shows nothing.
TEST_F(GlobalKeys, NoHintOnACoveredGame) {
  StartBoth(L"--level beginner --seed 3 --open 5,5");
  // The assistant's own window over the game's board.
  RECT r{};
  ::GetClientRect(GameWindow, &r);
  ::MapWindowPoints(GameWindow, nullptr, reinterpret_cast<POINT*>(&r), 2);
  e2e::MoveTo(AssistantWindow, r.left + 20, r.top + 60);
  ::SetWindowPos(AssistantWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  auto said = [&] {
    wchar_t text[512] = {};
    ::GetWindowTextW(SearchPicture, text, 512);
    return std::wstring(text);
  };
  PressKeys(GameWindow, "ctrl+alt+h");
  std::wstring hintSaid;
  EXPECT_TRUE(e2e::WaitUntil([&] { return !(hintSaid = said()).empty(); }, 10000)) << "the hint gave no reason";
  EXPECT_EQ(ShownHint(Assistant.Pid()), nullptr);
  EXPECT_EQ(e2e::ReadAll(StateFile), Before);
  // The same reason as the menu item's player gives on the same game (the text cleared first, so
  // that the player's own shows).
  DWORD_PTR result = 0;
  ::SendMessageTimeoutW(SearchPicture, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG, 5000, &result);
  ASSERT_EQ(said(), L"");
  PressKeys(GameWindow, "ctrl+alt+d");
  std::wstring playerSaid;
  EXPECT_TRUE(e2e::WaitUntil([&] { return !(playerSaid = said()).empty(); }, 10000));
  EXPECT_EQ(hintSaid, playerSaid);
  EXPECT_EQ(e2e::ReadAll(StateFile), Before);
}

}  // namespace

namespace {

// A key that another program holds already: the assistant says so at start-up, naming the key,
// and its other keys still work.
TEST_F(GlobalKeys, AKeyHeldElsewhereIsReportedAndTheOthersWork) {
  sapper::TGame counted(sapper::TGameConfig::ForLevel(sapper::TLevel::Beginner), 1), logic = counted;
  const std::uint64_t seed = ExpertSeedWithWork(counted, logic);
  ASSERT_NE(seed, 0u);
  ASSERT_TRUE(::RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, 'D')) << "this test cannot hold Ctrl+Alt+D";
  StartBoth(L"--level expert --seed " + std::to_wstring(seed) + L" --open 15,8");
  std::wstring said;
  EXPECT_TRUE(e2e::WaitUntil(
      [&] {
        wchar_t text[512] = {};
        ::GetWindowTextW(SearchPicture, text, 512);
        said = text;
        return said.find(L"Ctrl+Alt+D") != std::wstring::npos;
      },
      10000))
      << "the assistant did not say that Ctrl+Alt+D is taken";
  EXPECT_EQ(said.find(L"Ctrl+Alt+S"), std::wstring::npos) << "a key that works was named";

  // Ctrl+Alt+D reaches this test, not the assistant.
  GameInFront();
  PressKeys(GameWindow, "ctrl+alt+d");
  MSG msg;
  EXPECT_TRUE(
      e2e::WaitUntil([&] { return ::PeekMessageW(&msg, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE) != 0; }, 10000));
  std::string after;
  ASSERT_TRUE(e2e::WaitSettled(StateFile, AssistantWindow, 1000, 20000, after));
  EXPECT_EQ(after, Before);
  ::UnregisterHotKey(nullptr, 1);

  // Ctrl+Alt+S works.
  e2e::TState state;
  ASSERT_TRUE(e2e::ParseState(PressAndSettle("ctrl+alt+s"), state));
  EXPECT_EQ(state.View, ViewOf(counted));
}

}  // namespace
