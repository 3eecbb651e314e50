// The game window in full view or not, with real windows: the platform's answer for a window
// beyond each screen edge, under windows above it and beside them; then sapper.exe moved partly
// off the screen, covered by another program's window and by the assistant's own window, where
// tarvinok-cli and a click on the search picture must play nothing, and in full view again,
// where they play exactly what the same search plays in process.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/prj_class.h"
#include "search_support.h"
#include "win32/base/utf16.h"
#include "win32/win_platform.h"

namespace {

using e2e::TChild;
using TOpens = std::vector<std::pair<int, int>>;

const wchar_t kCoverClass[] = L"TarvinokTestCover";
const wchar_t kCoverTitle[] = L"\u0417\u0430\u0441\u043b\u043e\u043d\u043a\u0430";  // "Заслонка"

void Pump(DWORD milliseconds) {
  const DWORD start = ::GetTickCount();
  do {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    ::Sleep(10);
  } while (::GetTickCount() - start < milliseconds);
}

// A white popup window of this process with exactly this screen rectangle, shown above the
// others (of the non-topmost ones, unless exStyle makes it topmost).
HWND MakeWindow(const wchar_t* title, RECT r, DWORD exStyle = 0) {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kCoverClass;
    return ::RegisterClassW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  HWND window =
      ::CreateWindowExW(exStyle | WS_EX_TOOLWINDOW, kCoverClass, title, WS_POPUP, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (!window) return nullptr;
  ::ShowWindow(window, SW_SHOWNOACTIVATE);
  ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Pump(50);
  return window;
}

void Place(HWND window, RECT r) {
  ::SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
  Pump(50);
}

// The window's client area on the screen.
RECT ClientOnScreen(HWND window) {
  RECT r{};
  ::GetClientRect(window, &r);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// --- the platform's answer, on windows of this process ---

class WindowVisibility : public ::testing::Test {
 protected:
  void SetUp() override {
    Game = MakeWindow(L"visibility test game", RECT{100, 100, 400, 300});
    ASSERT_NE(Game, nullptr);
  }
  void TearDown() override {
    for (HWND w : Others) ::DestroyWindow(w);
    if (Game) ::DestroyWindow(Game);
  }
  TClientVisibility Ask() { return win::WinGamePlatform().GetClientVisibility(win::FromHWND(Game)); }
  HWND Other(RECT r, DWORD exStyle = 0) {
    HWND w = MakeWindow(kCoverTitle, r, exStyle);
    Others.push_back(w);
    return w;
  }

  HWND Game = nullptr;
  std::vector<HWND> Others;
};

TEST_F(WindowVisibility, InFullViewOnlyInsideTheScreen) {
  TClientVisibility v = Ask();
  EXPECT_EQ(v.State, TVisibility::Visible) << DescribeVisibility(v);
  EXPECT_EQ(v.Client, (TRect{100, 100, 400, 300}));

  struct TCase {
    const char* edge;
    RECT at;
  };
  const TCase cases[] = {
      {"right", {1000, 100, 1300, 300}},
      {"bottom", {100, 900, 400, 1100}},
      {"left", {-1, 100, 299, 300}},
      {"top", {100, -50, 400, 150}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.edge);
    Place(Game, c.at);
    v = Ask();
    EXPECT_EQ(v.State, TVisibility::OffScreen);
    EXPECT_EQ(v.Screen, (TRect{0, 0, 1280, 1024}));
    EXPECT_NE(DescribeVisibility(v).find(std::string("beyond the ") + c.edge + " edge"), std::string::npos)
        << DescribeVisibility(v);
  }
  // Touching the bottom-right corner is still inside.
  Place(Game, RECT{980, 824, 1280, 1024});
  EXPECT_EQ(Ask().State, TVisibility::Visible);

  ::ShowWindow(Game, SW_MINIMIZE);
  EXPECT_EQ(Ask().State, TVisibility::Hidden);
  EXPECT_EQ(win::WinGamePlatform().GetClientVisibility(0).State, TVisibility::Hidden);
}

TEST_F(WindowVisibility, CoveredByAnyVisibleWindowAboveItThatMeetsTheClientArea) {
  // A window over one corner: covered, and the answer names it.
  HWND cover = Other(RECT{380, 280, 500, 400});
  TClientVisibility v = Ask();
  EXPECT_EQ(v.State, TVisibility::Covered);
  EXPECT_EQ(v.Cover, (TRect{380, 280, 500, 400}));
  EXPECT_EQ(v.CoverTitle, kCoverTitle);
  EXPECT_EQ(v.CoverClass, kCoverClass);

  // Right beside the client area, or below the game in the z-order: in full view.
  Place(cover, RECT{400, 100, 500, 300});
  EXPECT_EQ(Ask().State, TVisibility::Visible);
  Place(cover, RECT{150, 150, 250, 250});
  ::SetWindowPos(Game, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(Ask().State, TVisibility::Visible);

  // Hidden or minimised windows above it hide nothing.
  Place(cover, RECT{150, 150, 250, 250});
  ::ShowWindow(cover, SW_HIDE);
  EXPECT_EQ(Ask().State, TVisibility::Visible);
  ::ShowWindow(cover, SW_SHOWMINNOACTIVE);
  EXPECT_EQ(Ask().State, TVisibility::Visible) << DescribeVisibility(Ask());

  // A topmost window (as tooltips are) of a few pixels is found however far up the z-order.
  Other(RECT{395, 295, 397, 297}, WS_EX_TOPMOST);
  EXPECT_EQ(Ask().State, TVisibility::Covered);
}

// --- sapper.exe and the programs that play it ---

class PlayHidden : public ::testing::Test {
 protected:
  using TRun = e2e::TCliRun;

  void SetUp() override {
    ASSERT_TRUE(e2e::LayoutWithSearch(16, 16, 150, 30, Layout, Opens, Replay));
    StateFile = Dir.File(L"state.txt");
    const std::wstring layoutFile = Dir.File(L"layout.txt");
    ASSERT_TRUE(e2e::WriteAll(layoutFile, e2e::LayoutText(Layout)));
    ASSERT_TRUE(Game.Start(L"sapper.exe", e2e::GameArguments(layoutFile, Opens, StateFile)));
    GameWindow = e2e::WaitForWindow(Game.Pid(), e2e::kGameTitle, 20000);
    ASSERT_NE(GameWindow, nullptr);
    e2e::MoveTo(GameWindow, 40, 40);
    Before = e2e::ReadAll(StateFile);
    ASSERT_TRUE(e2e::ParseState(Before, BeforeState));
    ASSERT_TRUE(ShowsItsBoard()) << "the game never showed its whole board in full view";
  }

  TRun Cli(const std::wstring& arguments) { return e2e::RunCli(Dir, arguments); }

  // Waits until a read as the search makes it finds the window in full view and the board as
  // the state file's view shows it: the game has painted all of it where it now stands.
  bool ShowsItsBoard() {
    return e2e::WaitUntil(
        [&] {
          e2e::TState state;
          if (!e2e::ParseState(e2e::ReadAll(StateFile), state)) return false;
          THelper reader(win::WinGamePlatform());
          reader.ReadBoard();
          if (!reader.GameFullyVisible() || reader.GameMapSize() != TPoint{state.Width, state.Height}) return false;
          static const char kCodes[] = "012345678#*F?";
          for (int r = 1; r <= state.Height; ++r)
            for (int c = 1; c <= state.Width; ++c) {
              const std::uint8_t code = reader.BoardMap()[r][c];
              if (code > cCELL_QUESTION || kCodes[code] != state.View[r - 1][c - 1]) return false;
            }
          return true;
        },
        10000);
  }

  // tarvinok-cli play (and play --solver logic) send nothing and say where the window is hidden.
  void ExpectNothingPlayed(const std::string& where) {
    const TRun play = Cli(L"play --no-moves");
    EXPECT_EQ(play.Code, 1) << "a game not in full view is a fault\n" << play.Out;
    EXPECT_NE(play.Out.find("\nmoves: 0 "), std::string::npos) << play.Out;
    EXPECT_NE(play.Out.find("ended: played nothing: the game window is not entirely visible: "), std::string::npos)
        << play.Out;
    EXPECT_NE(play.Out.find("tarvinok-cli play: played nothing: the game window is not entirely visible: "),
              std::string::npos)
        << play.Out;
    EXPECT_NE(play.Out.find(where), std::string::npos) << play.Out;
    const TRun logic = Cli(L"play --solver logic");
    EXPECT_EQ(logic.Code, 1) << logic.Out;
    EXPECT_NE(logic.Out.find("moves: 0 "), std::string::npos) << logic.Out;
    EXPECT_NE(logic.Out.find(where), std::string::npos) << logic.Out;
    EXPECT_EQ(e2e::ReadAll(StateFile), Before);
  }

  // With the window in full view again, play plays what the search plays in process.
  void ExpectTheWholeSearch() {
    ASSERT_TRUE(ShowsItsBoard()) << "the game did not repaint its board";
    const TRun play = Cli(L"play --no-moves");
    EXPECT_EQ(play.Code, 0) << play.Out;
    EXPECT_EQ(play.Out.find("not entirely visible"), std::string::npos) << play.Out;
    e2e::TState after;
    ASSERT_TRUE(e2e::ParseState(e2e::ReadAll(StateFile), after));
    EXPECT_EQ(after.View, Replay.View);
  }

  e2e::TTempDir Dir{L"tarvinok-visibility"};
  std::vector<std::string> Layout;
  TOpens Opens;
  e2e::TReplay Replay;
  TChild Game;
  HWND GameWindow = nullptr;
  std::wstring StateFile;
  std::string Before;
  e2e::TState BeforeState;
};

TEST_F(PlayHidden, PartlyBeyondAScreenEdgeNothingIsPlayedUntilItIsBackInView) {
  RECT window{};
  ::GetWindowRect(GameWindow, &window);
  const int width = window.right - window.left, height = window.bottom - window.top;

  // Beyond the right edge, read --live reads a narrower board as before, and says why.
  e2e::MoveTo(GameWindow, 1280 - width / 2, 40);
  const TRun read = Cli(L"read --live");
  EXPECT_EQ(read.Code, 0) << read.Out;
  for (const char* line : {"rect: ", "size: ", "mode: ", "map:\n"})
    EXPECT_NE(read.Out.find(line), std::string::npos) << read.Out;
  EXPECT_NE(read.Out.find("tarvinok-cli read: the game window is not entirely visible: its client area"),
            std::string::npos)
      << read.Out;
  ExpectNothingPlayed("beyond the right edge of the screen (0, 0)-(1280, 1024)");

  e2e::MoveTo(GameWindow, 40, 1024 - height / 3);
  ExpectNothingPlayed("beyond the bottom edge");
  e2e::MoveTo(GameWindow, -width / 3, 40);
  ExpectNothingPlayed("beyond the left edge");

  e2e::MoveTo(GameWindow, 40, 40);
  ExpectTheWholeSearch();
}

TEST_F(PlayHidden, UnderAnotherProgramsWindowNothingIsPlayedUntilItIsUncovered) {
  // A white window over a few cells: read as open cells, they would prove wrong moves.
  const RECT client = ClientOnScreen(GameWindow);
  const RECT cells{client.left + 12 + 3 * 16, client.top + 55 + 3 * 16, client.left + 12 + 6 * 16,
                   client.top + 55 + 5 * 16};
  HWND cover = MakeWindow(kCoverTitle, cells);
  ASSERT_NE(cover, nullptr);
  ExpectNothingPlayed("lies under the window \"" + win::Narrow(kCoverTitle) + "\" of class \"TarvinokTestCover\"");

  // Over the game's caption, still above it but not over its client area: it plays as ever.
  RECT window{};
  ::GetWindowRect(GameWindow, &window);
  Place(cover, RECT{window.left + 20, window.top, window.left + 120, client.top});
  ExpectTheWholeSearch();
  ::DestroyWindow(cover);
}

TEST_F(PlayHidden, UnderTheAssistantsOwnWindowASearchClickPlaysNothingUntilItIsMoved) {
  TChild assistant;
  ASSERT_TRUE(assistant.Start(L"tarvinok.exe", L""));
  const HWND form = e2e::WaitForWindow(assistant.Pid(), e2e::kAssistantTitle, 20000);
  ASSERT_NE(form, nullptr);
  const std::vector<HWND> pictures = e2e::Pictures(form);
  ASSERT_EQ(pictures.size(), 2u);
  const RECT client = ClientOnScreen(GameWindow);
  e2e::MoveTo(form, client.left + 60, client.top + 100);
  ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::Responds(form, 200); }, 10000));

  ASSERT_TRUE(e2e::ClickPicture(pictures[1]));
  std::string after;
  ASSERT_TRUE(e2e::WaitSettled(StateFile, form, 700, 20000, after));
  EXPECT_EQ(after, Before) << "a search under the assistant's window played";

  RECT window{};
  ::GetWindowRect(GameWindow, &window);
  e2e::MoveTo(form, window.right + 40, 40);
  ASSERT_TRUE(ShowsItsBoard()) << "the game did not repaint its board";
  ASSERT_TRUE(e2e::ClickPicture(pictures[1]));
  ASSERT_TRUE(e2e::WaitSettled(StateFile, form, 700, 60000, after));
  e2e::TState state;
  ASSERT_TRUE(e2e::ParseState(after, state));
  EXPECT_EQ(state.View, Replay.View);
}

}  // namespace
