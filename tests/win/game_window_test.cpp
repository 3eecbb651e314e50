// The game found as players have it: the stand-in under another title ("Minesweeper", a title
// with non-ASCII letters) is found by its window class, read and played by tarvinok-cli, which
// says which window it took; a window titled "Сапер" still wins when both are open. Runs on the
// 24-bit display and again on a 16-bit one (scripts/test), where the screen's depth is checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "search_support.h"
#include "win32/base/utf16.h"

namespace {

using e2e::TChild;
using TOpens = std::vector<std::pair<int, int>>;

class GameWindows : public ::testing::Test {
 protected:
  e2e::TCliRun Cli(const std::wstring& arguments) { return e2e::RunCli(Dir, arguments); }

  // Starts sapper.exe on the layout with the cells opened, under the title when one is given;
  // its window, or nullptr. name keeps the files of two games apart.
  HWND StartGame(TChild& game, const std::wstring& name, const std::vector<std::string>& layout, const TOpens& opens,
                 const wchar_t* title, e2e::TState& state) {
    const std::wstring layoutFile = Dir.File(name + L"-layout.txt");
    const std::wstring stateFile = Dir.File(name + L"-state.txt");
    if (!e2e::WriteAll(layoutFile, e2e::LayoutText(layout))) return nullptr;
    std::wstring arguments = e2e::GameArguments(layoutFile, opens, stateFile);
    if (title != nullptr) arguments += L" --title \"" + std::wstring(title) + L"\"";
    if (!game.Start(L"sapper.exe", arguments)) return nullptr;
    const HWND window = e2e::WaitForWindow(game.Pid(), nullptr, 20000);
    if (window == nullptr || !e2e::ParseState(e2e::ReadAll(stateFile), state)) return nullptr;
    StateFiles[name] = stateFile;
    return window;
  }

  e2e::TState StateOf(const std::wstring& name) {
    e2e::TState state;
    e2e::ParseState(e2e::ReadAll(StateFiles[name]), state);
    return state;
  }

  e2e::TTempDir Dir{L"tarvinok-windows"};
  std::map<std::wstring, std::wstring> StateFiles;
};

std::wstring TitleOf(HWND window) {
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

// The line tarvinok-cli writes on stderr when it took a window not titled "Сапер" (without its
// line end, which the Windows console streams write as CR LF).
std::string TookLine(const char* command, const std::wstring& title) {
  return std::string("tarvinok-cli ") + command + ": no window titled \"\xD0\xA1\xD0\xB0\xD0\xBF\xD0\xB5\xD1\x80\"; " +
         "took the window titled \"" + win::Narrow(title) + "\" of class \"Minesweeper\"";
}

// The board map rows of a read's output, with their border.
std::vector<std::string> MapRows(const std::string& out) {
  std::vector<std::string> map = e2e::LinesAfter(out, "map:", "99|");
  for (std::string& row : map) row = "99|" + row;
  return map;
}

TEST_F(GameWindows, TheStandInUnderAnotherTitleIsFoundByItsClassReadAndPlayed) {
  ASSERT_TRUE(e2e::TopWindows(e2e::kGameTitle).empty()) << "a game window is open already";
  std::vector<std::string> layout;
  TOpens opens;
  e2e::TReplay replay;
  ASSERT_TRUE(e2e::LayoutWithSearch(16, 16, 150, 30, layout, opens, replay));
  for (const wchar_t* title : {L"Minesweeper", L"D\u00e9mineur \u0441\u0430\u043f\u0451\u0440"}) {
    SCOPED_TRACE(win::Narrow(title));
    TChild game;
    e2e::TState before;
    const HWND window = StartGame(game, L"game", layout, opens, title, before);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TitleOf(window), title);
    EXPECT_EQ(ClassOf(window), L"Minesweeper");

    const e2e::TCliRun read = Cli(L"read --live");
    ASSERT_EQ(read.Code, 0) << read.Out;
    EXPECT_EQ(MapRows(read.Out), e2e::MapOfView(before.View)) << read.Out;
    EXPECT_NE(read.Out.find(TookLine("read", title)), std::string::npos) << read.Out;

    const e2e::TCliRun play = Cli(L"play --no-moves");
    ASSERT_EQ(play.Code, 0) << play.Out;
    EXPECT_NE(play.Out.find(TookLine("play", title)), std::string::npos) << play.Out;
    EXPECT_EQ(StateOf(L"game").View, replay.View) << play.Out;
    game.Kill();
  }
}

TEST_F(GameWindows, AWindowTitledSaperWinsOverOneOfTheClass) {
  ASSERT_TRUE(e2e::TopWindows(e2e::kGameTitle).empty()) << "a game window is open already";
  const std::vector<std::string> small = e2e::RandomLayout(9, 9, 120, 5);
  const std::vector<std::string> large = e2e::RandomLayout(20, 12, 120, 6);
  TChild english, russian;
  e2e::TState englishState, russianState;
  ASSERT_NE(StartGame(english, L"english", small, {e2e::QuietCell(small)}, L"Minesweeper", englishState), nullptr);
  ASSERT_NE(StartGame(russian, L"russian", large, {e2e::QuietCell(large)}, nullptr, russianState), nullptr);

  const e2e::TCliRun both = Cli(L"read --live");
  ASSERT_EQ(both.Code, 0) << both.Out;
  EXPECT_NE(both.Out.find("size: 20 12\n"), std::string::npos) << both.Out;
  EXPECT_EQ(MapRows(both.Out), e2e::MapOfView(russianState.View));
  EXPECT_EQ(both.Out.find("took the window"), std::string::npos) << "the first choice needs no word: " << both.Out;

  russian.Kill();
  ASSERT_TRUE(e2e::WaitUntil([] { return e2e::TopWindows(e2e::kGameTitle).empty(); }, 10000));
  const e2e::TCliRun one = Cli(L"read --live");
  ASSERT_EQ(one.Code, 0) << one.Out;
  EXPECT_NE(one.Out.find("size: 9 9\n"), std::string::npos) << one.Out;
  EXPECT_EQ(MapRows(one.Out), e2e::MapOfView(englishState.View));
  EXPECT_NE(one.Out.find(TookLine("read", L"Minesweeper")), std::string::npos) << one.Out;

  english.Kill();
  const e2e::TCliRun none = Cli(L"read --live");
  EXPECT_EQ(none.Code, 1);
  EXPECT_NE(none.Out.find("no visible window of class \"Minesweeper\""), std::string::npos) << none.Out;
}

// The display these tests ran on: 16 bits per pixel where scripts/test asks for it
// (TARVINOK_SCREEN_DEPTH=16), else true colour.
TEST(ScreenDepth, IsTheOneTheRunAskedFor) {
  const HDC screen = ::GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  const int bits = ::GetDeviceCaps(screen, BITSPIXEL);
  ::ReleaseDC(nullptr, screen);
  const char* asked = std::getenv("TARVINOK_SCREEN_DEPTH");
  if (asked != nullptr && *asked != '\0') {
    EXPECT_EQ(bits, std::atoi(asked));
  } else {
    EXPECT_GE(bits, 24);
  }
}

}  // namespace
