// How a search ends, seen as a user sees it: a game that stops answering for a while (sapper.exe
// told so with its stall message) ends `tarvinok-cli play` and a search from the main window's
// click within the bound, with the reason, and the next search after it answers again plays on
// with no move lost or doubled; a search with no game, on a fresh game and on a covered game
// says why in the main window (the search picture's text, which its balloon shows) and on
// stderr; Escape stops a running "Играть до конца".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/options.h"
#include "search_support.h"
#include "win32/base/utf16.h"

namespace {

using e2e::TChild;
using TOpens = std::vector<std::pair<int, int>>;

// What the last search said in the main window: the search picture's text, in UTF-8.
std::string Said(HWND picture) {
  wchar_t text[512] = {};
  ::GetWindowTextW(picture, text, 512);
  return win::Narrow(text);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A white popup window of this process over the rectangle of the screen, above the others.
HWND MakeCover(const wchar_t* title, RECT r) {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"TarvinokTestCover";
    return ::RegisterClassW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  HWND window =
      ::CreateWindowExW(WS_EX_TOOLWINDOW, L"TarvinokTestCover", title, WS_POPUP, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (!window) return nullptr;
  ::ShowWindow(window, SW_SHOWNOACTIVATE);
  ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return window;
}

// The state of the game after the first move of the search that a click plays on it, in process.
std::string FirstMoveOf(const std::vector<std::string>& layout, const TOpens& opens) {
  sapper::TGame game = sapper::TGame::FromLayout(layout, true);
  for (const auto& cell : opens) game.Open(cell.first - 1, cell.second - 1);
  sapper::TInProcessGame platform(game);
  SetSearchStopCheck([] { return true; });  // stopped before the second pass
  THelper helper(platform);
  helper.Run();
  SetSearchStopCheck(nullptr);
  return game.StateText();
}

class SearchEnd : public ::testing::Test {
 protected:
  e2e::TCliRun Cli(const std::wstring& arguments) { return e2e::RunCli(Dir, arguments); }
  std::string ViewAfterOneMove() const { return FirstMoveOf(Layout, Opens); }

  // The game on a 16 x 16 layout on which counting plays at least 30 moves, from one open cell.
  void StartGame() {
    ASSERT_TRUE(e2e::LayoutWithSearch(16, 16, 150, 30, Layout, Opens, Replay));
    const std::vector<std::string>& layout = Layout;
    const TOpens& opens = Opens;
    const std::wstring layoutFile = Dir.File(L"layout.txt");
    ASSERT_TRUE(e2e::WriteAll(layoutFile, e2e::LayoutText(layout)));
    GameArguments = e2e::GameArguments(layoutFile, opens, StateFile);
    ASSERT_TRUE(Game.Start(L"sapper.exe", GameArguments));
    GameWindow = e2e::WaitForWindow(Game.Pid(), e2e::kGameTitle, 20000);
    ASSERT_NE(GameWindow, nullptr);
    e2e::MoveTo(GameWindow, 0, 0);
    ASSERT_TRUE(e2e::WaitForBoard(16, 16)) << "the game window never showed its board";
    Before = e2e::ReadAll(StateFile);
  }

  void StartBoth(const std::wstring& gameArguments) {
    const std::string failed =
        e2e::StartSideBySide(Game, gameArguments, Assistant, GameWindow, AssistantWindow, SearchPicture);
    ASSERT_EQ(failed, "");
  }

  // Tells the game to stop handling its messages for ms milliseconds, and waits until it has
  // begun to.
  void Stall(DWORD ms) {
    ASSERT_TRUE(::PostMessageW(GameWindow, sapper::cSTALL_MESSAGE, ms, 0));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !e2e::Responds(GameWindow, 100); }, 5000)) << "the game never stalled";
  }

  // Clicks the search picture and waits until the search has ended: the picture has a text again
  // (a search clears it when it starts) and the window answers.
  std::string ClickSearch() {
    EXPECT_TRUE(e2e::ClickPicture(SearchPicture)) << "the search picture took no click";
    EXPECT_TRUE(
        e2e::WaitUntil([&] { return !Said(SearchPicture).empty() && e2e::Responds(AssistantWindow, 200); }, 60000))
        << "the search did not end in time";
    return Said(SearchPicture);
  }

  // The game's view once it has answered again and its state file has settled.
  e2e::TState Settled() {
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::Responds(GameWindow, 200); }, 30000)) << "the game never answered";
    std::string text;
    EXPECT_TRUE(e2e::WaitSettled(StateFile, AssistantWindow ? AssistantWindow : GameWindow, 500, 30000, text));
    e2e::TState state;
    EXPECT_TRUE(e2e::ParseState(text, state)) << text;
    return state;
  }

  e2e::TTempDir Dir{L"tarvinok-end"};
  std::wstring StateFile = Dir.File(L"state.txt");
  std::wstring GameArguments;
  std::vector<std::string> Layout;
  TOpens Opens;
  e2e::TReplay Replay;
  TChild Game, Assistant;
  HWND GameWindow = nullptr, AssistantWindow = nullptr, SearchPicture = nullptr;
  std::string Before;
};

// The stall is far longer than the bound: a search that waited for the game would still be
// waiting when it ends.
constexpr DWORD kStallMs = 9000;

TEST_F(SearchEnd, PlayOnAGameThatDoesNotAnswerEndsWithTheReasonAndPlaysOnLater) {
  StartGame();
  Stall(kStallMs);
  const e2e::TCliRun stalled = Cli(L"play --no-moves");
  EXPECT_FALSE(e2e::Responds(GameWindow, 100)) << "play ended only once the game answered again";
  EXPECT_EQ(stalled.Code, 1) << stalled.Out;
  EXPECT_TRUE(Has(stalled.Out, "tarvinok-cli play: played nothing: the game did not answer within 2 s")) << stalled.Out;

  // The move that did not get its answer is played once or not at all when the game wakes (the
  // system drops a sent message not yet taken; the button-up left in the queue then meets no
  // press); the next search plays on from there to where the whole search ends in process.
  const e2e::TState woke = Settled();
  e2e::TState before, oneMove;
  ASSERT_TRUE(e2e::ParseState(Before, before));
  ASSERT_TRUE(e2e::ParseState(ViewAfterOneMove(), oneMove));
  EXPECT_TRUE(woke.View == before.View || woke.View == oneMove.View) << "not the one move, once or not at all";
  const e2e::TCliRun next = Cli(L"play --no-moves");
  EXPECT_EQ(next.Code, 0) << next.Out;
  e2e::TState after;
  ASSERT_TRUE(e2e::ParseState(e2e::ReadAll(StateFile), after));
  EXPECT_EQ(after.View, Replay.View) << "a move lost or played twice";
  EXPECT_EQ(after.Status, Replay.Status);
  EXPECT_TRUE(Has(next.Out, "repeated moves: 0")) << next.Out;
}

TEST_F(SearchEnd, AClickOnAGameThatDoesNotAnswerEndsWithTheReasonAndPlaysOnLater) {
  std::vector<std::string> layout;
  TOpens opens;
  ASSERT_TRUE(e2e::LayoutWithSearch(16, 16, 150, 30, layout, opens, Replay));
  const std::wstring layoutFile = Dir.File(L"layout.txt");
  ASSERT_TRUE(e2e::WriteAll(layoutFile, e2e::LayoutText(layout)));
  StartBoth(e2e::GameArguments(layoutFile, opens, StateFile));
  ASSERT_TRUE(e2e::WaitForBoard(16, 16));

  Stall(kStallMs);
  const std::string said = ClickSearch();
  EXPECT_FALSE(e2e::Responds(GameWindow, 100)) << "the search ended only once the game answered again";
  EXPECT_TRUE(Has(said, "Игра не отвечает")) << said;

  Settled();
  ASSERT_TRUE(e2e::WaitForBoard(16, 16));
  const std::string next = ClickSearch();
  const e2e::TState after = Settled();
  EXPECT_EQ(after.View, Replay.View) << "a move lost or played twice";
  EXPECT_TRUE(Has(next, "Сделано ходов: ")) << next;
  EXPECT_TRUE(Has(next, Replay.Status == "won" ? "Игра выиграна" : "Больше ходов не доказать")) << next;
}

TEST_F(SearchEnd, ASearchThatPlaysNothingSaysWhyInTheWindowAndOnStderr) {
  // A game of an earlier test may take a moment to close.
  ASSERT_TRUE(e2e::WaitUntil([] { return e2e::TopWindows(e2e::kGameTitle).empty(); }, 10000))
      << "a game window is open already";
  ASSERT_TRUE(Assistant.Start(L"tarvinok.exe", L""));
  AssistantWindow = e2e::WaitForWindow(Assistant.Pid(), e2e::kAssistantTitle, 20000);
  ASSERT_NE(AssistantWindow, nullptr);
  e2e::MoveTo(AssistantWindow, 700, 40);
  SearchPicture = e2e::Pictures(AssistantWindow).at(1);
  ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::Responds(AssistantWindow, 200); }, 10000));

  // No game.
  EXPECT_TRUE(Has(ClickSearch(), "Окно «Сапер» не найдено")) << Said(SearchPicture);
  const e2e::TCliRun none = Cli(L"play");
  EXPECT_EQ(none.Code, 1) << none.Out;
  EXPECT_TRUE(Has(none.Out,
                  "tarvinok-cli play: played nothing: no window titled \"Сапер\" and no visible window of "
                  "class \"Minesweeper\": start the game"))
      << none.Out;

  // A fresh game: nothing open.
  StartBoth(L"--level beginner --seed 7 --state-file \"" + StateFile + L"\"");
  ASSERT_TRUE(e2e::WaitForBoard(9, 9));
  EXPECT_TRUE(Has(ClickSearch(), "Игра только начата: откройте первую клетку")) << Said(SearchPicture);
  const e2e::TCliRun fresh = Cli(L"play");
  EXPECT_EQ(fresh.Code, 0) << "a fresh game is no fault\n" << fresh.Out;
  EXPECT_TRUE(Has(fresh.Out, "tarvinok-cli play: played nothing: a fresh game with no cell open")) << fresh.Out;

  // A game under another window: the window is named.
  RECT client{};
  ::GetClientRect(GameWindow, &client);
  ::MapWindowPoints(GameWindow, nullptr, reinterpret_cast<POINT*>(&client), 2);
  HWND cover = MakeCover(L"Заслонка", RECT{client.left + 40, client.top + 70, client.left + 100, client.top + 120});
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(Has(ClickSearch(), "Игру закрывает окно «Заслонка»")) << Said(SearchPicture);
  const e2e::TCliRun covered = Cli(L"play");
  EXPECT_EQ(covered.Code, 1) << covered.Out;
  EXPECT_TRUE(Has(covered.Out, "lies under the window \"Заслонка\" of class \"TarvinokTestCover\"")) << covered.Out;
  ::DestroyWindow(cover);
  e2e::TState state;
  ASSERT_TRUE(e2e::ParseState(e2e::ReadAll(StateFile), state));
  for (const std::string& row : state.View) EXPECT_EQ(row, std::string(9, '#')) << "something was played";
}

TEST_F(SearchEnd, EscapeStopsAWholeGameBetweenTwoMoves) {
  StartBoth(L"--level expert --seed 11 --state-file \"" + StateFile + L"\"");
  ASSERT_TRUE(e2e::WaitForBoard(30, 16));
  const std::string fresh = e2e::ReadAll(StateFile);

  // "Играть до конца" from the keyboard, then Escape as soon as its first click has reached the
  // game, while the game holds the next move a moment (shorter than the bound).
  ASSERT_NE(e2e::OpenPictureMenu(SearchPicture, false), nullptr);
  for (int i = 0; i < 3; ++i) e2e::SendKey(VK_DOWN);
  e2e::SendKey(VK_RETURN);
  ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::ReadAll(StateFile) != fresh; }, 20000)) << "the play never began";
  ::PostMessageW(GameWindow, sapper::cSTALL_MESSAGE, 1000, 0);
  e2e::SendKey(VK_ESCAPE);
  ASSERT_TRUE(
      e2e::WaitUntil([&] { return !Said(SearchPicture).empty() && e2e::Responds(AssistantWindow, 200); }, 60000));
  const std::string said = Said(SearchPicture);
  EXPECT_TRUE(Has(said, "Поиск остановлен.")) << said;
  const e2e::TState state = Settled();
  EXPECT_EQ(state.Status, "playing") << "the game was played to its end";
  EXPECT_TRUE(Has(said, "Сделано ходов: ")) << said;
}

}  // namespace
