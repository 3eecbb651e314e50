// tarvinok-cli on the running game's window (Windows):
//   read --live  one board read of the game's window (titled "Сапер", else a visible window of
//                class "Minesweeper"), printed as tarvinok-cli read FILE prints a screenshot's
//                (delegated here by cmd_read.cpp);
//   play         one search on that window, exactly as a click on the search picture runs it
//                (THelper::Run on the Windows platform), and a report of what it did: the
//                board before and after, the moves, the board reads, how it ended and where
//                the time went (capture, reading, the game's handling of the messages);
//                both say on stderr when the game window was not entirely visible at the read
//                (then the search plays nothing);
//   assistant    where the running assistant's two pictures (and its open popup menu's items)
//                are on the screen and whether its window answers (a search in progress keeps it
//                from answering), for scripts that click them with the real pointer.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/read_board.h"
#include "cli/win32/play_solver.h"
#include "core/counting.h"
#include "core/prj_class.h"
#include "win32/base/utf16.h"
#include "win32/win_platform.h"

namespace cli {
namespace {

// Where no game window was found.
void SayNoWindow(const char* command, std::ostream& err) {
  err << "tarvinok-cli " << command << ": no window titled \"" << win::Narrow(cGAME_TITLE)
      << "\" and no visible window of class \"" << win::Narrow(cGAME_CLASS) << "\"\n";
}

}  // namespace

// Which window was taken, when it is not the one titled "Сапер": the game in another language,
// or any other program's window that registered the game's class.
void SayWhichWindow(const char* command, TWindowHandle window, std::ostream& err) {
  const HWND hwnd = win::ToHWND(window);
  const std::wstring title = win::WindowTitle(hwnd);
  if (title == cGAME_TITLE) return;
  err << "tarvinok-cli " << command << ": no window titled \"" << win::Narrow(cGAME_TITLE)
      << "\"; took the window titled \"" << win::Narrow(title) << "\" of class \""
      << win::Narrow(win::WindowClass(hwnd)) << "\"\n";
}

namespace {

// A monotonic clock in seconds, from the performance counter.
class TStopwatch {
 public:
  TStopwatch() {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    FFrequency = static_cast<double>(f.QuadPart);
  }
  double Now() const {
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / FFrequency;
  }

 private:
  double FFrequency = 1;
};

// One move as the search sent it: the button and the click point of its button-down message.
struct TSentMove {
  bool Open;
  std::int32_t X, Y;
};

// Passes every call on to the real platform, counting the calls and timing them: the look-up
// (window by title, client rectangle), the capture, the check that the window is in full view
// and the delivery of the messages, which
// returns when the game has handled them. What the search spends outside these calls is its own
// work on the captured picture: locating the board, reading the cells and choosing the move.
class TCountingPlatform final : public IGamePlatform {
 public:
  explicit TCountingPlatform(IGamePlatform& inner) : FInner(inner) {}

  int Lookups = 0;
  int Captures = 0;
  int Messages = 0;
  TWindowHandle LastFound = 0;
  double LookupSeconds = 0, CaptureSeconds = 0, VisibilitySeconds = 0, MessageSeconds = 0;
  std::vector<TSentMove> Moves;

  TWindowHandle FindGameWindow(const std::wstring& title) override {
    const double start = FClock.Now();
    LastFound = FInner.FindGameWindow(title);
    ++Lookups;
    LookupSeconds += FClock.Now() - start;
    return LastFound;
  }
  TWindowHandle FindGameWindowOfClass(const std::wstring& className) override {
    const double start = FClock.Now();
    LastFound = FInner.FindGameWindowOfClass(className);
    LookupSeconds += FClock.Now() - start;
    return LastFound;
  }
  TRect GetGameClientRect(TWindowHandle window) override {
    const double start = FClock.Now();
    const TRect r = FInner.GetGameClientRect(window);
    LookupSeconds += FClock.Now() - start;
    return r;
  }
  void CaptureClientArea(TWindowHandle window, TPicture& picture) override {
    const double start = FClock.Now();
    FInner.CaptureClientArea(window, picture);
    ++Captures;
    CaptureSeconds += FClock.Now() - start;
  }
  TClientVisibility GetClientVisibility(TWindowHandle window) override {
    const double start = FClock.Now();
    TClientVisibility view = FInner.GetClientVisibility(window);
    VisibilitySeconds += FClock.Now() - start;
    return view;
  }
  void SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                       std::uintptr_t lParam) override {
    if (message == cWM_LBUTTONDOWN || message == cWM_RBUTTONDOWN) {
      const auto param = static_cast<std::uint32_t>(lParam);
      Moves.push_back({message == cWM_LBUTTONDOWN, PointParamX(param), PointParamY(param)});
    }
    const double start = FClock.Now();
    FInner.SendGameMessage(window, message, wParam, lParam);
    ++Messages;
    MessageSeconds += FClock.Now() - start;
  }

 private:
  IGamePlatform& FInner;
  TStopwatch FClock;
};

// The board of a board map, one line per row, with the game's state-file characters: '#' closed,
// '0'..'8' open, 'F' flag, '?' question mark, '*' mine.
void PrintBoard(const THelper& helper, std::ostream& out) {
  const TPoint size = helper.GameMapSize();
  const TBoardMap& map = helper.BoardMap();
  for (std::int32_t r = 1; r <= size.Y && static_cast<std::size_t>(r) < map.size(); ++r) {
    std::string line;
    for (std::int32_t c = 1; c <= size.X && static_cast<std::size_t>(c) < map[r].size(); ++c) {
      const std::uint8_t code = map[r][c];
      if (code <= 8) line += static_cast<char>('0' + code);
      else if (code == cCELL_CLOSED) line += '#';
      else if (code == cCELL_MINE) line += '*';
      else if (code == cCELL_FLAG) line += 'F';
      else if (code == cCELL_QUESTION) line += '?';
      else line += '~';
    }
    out << "  " << line << "\n";
  }
}

// How the search ended, judged from its last board read.
std::string Ending(const THelper& helper, const TCountingPlatform& platform) {
  if (platform.LastFound == 0) return "the game window is gone";
  if (!helper.GameFullyVisible()) return "the game window is not entirely visible";
  if (helper.BoardDoubtful()) return "some cells could not be read";
  if (helper.GameMapSize().X == 0 || helper.GameMapSize().Y == 0) return "no board in the game window";
  switch (helper.Mode()) {
    case hmStart: return "a fresh game: nothing is open, open a cell first";
    case hmWinner: return "the game is won";
    case hmGameOver: return "a mine is showing";
    case hmRun: break;
  }
  // Run returns on a board in progress only when counting proves nothing on it, or when the same
  // move left the board unchanged pass after pass.
  TCountingMove move;
  if (ChooseCountingMove(helper.BoardMap(), helper.GameMapSize(), move))
    return "the board stopped changing: the game takes the clicks without redrawing";
  return "no counting move left";
}

std::string Millis(double seconds) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << seconds * 1000.0 << " ms";
  return text.str();
}

int RunPlay(const TArgs& args, std::ostream& out, std::ostream& err) {
  if (WantsSolver(args)) return RunPlaySolver(args, out, err);  // the logic or the full solver
  bool listMoves = true;
  for (const std::string& arg : args) {
    if (arg == "--no-moves") {
      listMoves = false;
    } else {
      err << "usage: tarvinok-cli play [--no-moves] [--solver logic|full]\n";
      return 2;
    }
  }
  IGamePlatform& real = win::WinGamePlatform();
  THelper before(real);
  before.ReadBoard();
  if (before.GameHWND() == 0) {
    SayNoWindow("play", err);
    return 1;
  }
  SayWhichWindow("play", before.GameHWND(), err);
  const TRect rect = before.GameMapRect();
  out << "board: " << before.GameMapSize().X << " x " << before.GameMapSize().Y << " cells at " << rect.Left << " "
      << rect.Top << " " << rect.Right << " " << rect.Bottom << ", " << before.ModeToString() << "\n";
  out << "before:\n";
  PrintBoard(before, out);

  TCountingPlatform counting(real);
  THelper helper(counting);
  TStopwatch clock;
  const double start = clock.Now();
  helper.Run();
  const double total = clock.Now() - start;

  const int moves = static_cast<int>(counting.Moves.size());
  int opened = 0;
  for (const TSentMove& move : counting.Moves) opened += move.Open ? 1 : 0;
  out << "moves: " << moves << " (open " << opened << ", flag " << moves - opened << ")\n";
  if (listMoves) {
    for (const TSentMove& move : counting.Moves) {
      out << "  " << (move.Open ? "open " : "flag ") << (move.X - rect.Left + 8) / cCELL_SIZE << " "
          << (move.Y - rect.Top + 8) / cCELL_SIZE << " at " << move.X << " " << move.Y << "\n";
    }
  }
  out << "board reads: " << counting.Lookups << "\n";
  // A move sent again right after itself: the read after it still showed the board from before
  // it, because the game had not yet drawn the move (a flag sent twice becomes a question mark).
  int repeated = 0;
  for (std::size_t i = 1; i < counting.Moves.size(); ++i) {
    const TSentMove& a = counting.Moves[i - 1];
    const TSentMove& b = counting.Moves[i];
    if (a.Open == b.Open && a.X == b.X && a.Y == b.Y) ++repeated;
  }
  out << "repeated moves: " << repeated << "\n";
  out << "captures: " << counting.Captures << "\n";
  out << "messages: " << counting.Messages << "\n";
  out << "ended: " << Ending(helper, counting) << "\n";
  out << "after:\n";
  PrintBoard(helper, out);

  if (!helper.GameFullyVisible()) err << "tarvinok-cli play: " << DescribeVisibility(helper.GameVisibility()) << "\n";
  PrintDoubtfulCells("play", helper.DoubtfulCells(), err);

  const double reading =
      total - counting.CaptureSeconds - counting.MessageSeconds - counting.LookupSeconds - counting.VisibilitySeconds;
  out << "time: " << Millis(total) << "\n";
  out << "  capture: " << Millis(counting.CaptureSeconds) << "\n";
  out << "  reading: " << Millis(reading) << "\n";
  out << "  game: " << Millis(counting.MessageSeconds) << "\n";
  out << "  look-up: " << Millis(counting.LookupSeconds) << "\n";
  out << "  visibility: " << Millis(counting.VisibilitySeconds) << "\n";
  if (moves > 0) {
    out << "per move: " << Millis(total / moves) << " (capture " << Millis(counting.CaptureSeconds / moves)
        << ", reading " << Millis(reading / moves) << ", game " << Millis(counting.MessageSeconds / moves) << ")\n";
    out << "moves per second: " << std::fixed << std::setprecision(1) << (total > 0 ? moves / total : 0.0) << "\n";
  }
  return 0;
}

// The assistant's main window: a window of its form class with its caption.
HWND FindAssistant() {
  static const wchar_t kCaption[] = L"\u0422\u0430\u0440\u0432\u0438\u043d\u043e\u043a";  // "Тарвинок"
  return ::FindWindowW(L"TarvinokForm", kCaption);
}

int RunAssistant(const TArgs& args, std::ostream& out, std::ostream& err) {
  unsigned timeoutMs = 500;
  if (args.size() == 2 && args[0] == "--timeout" && !args[1].empty() &&
      args[1].find_first_not_of("0123456789") == std::string::npos && args[1].size() <= 6) {
    timeoutMs = static_cast<unsigned>(std::stoul(args[1]));
  } else if (!args.empty()) {
    err << "usage: tarvinok-cli assistant [--timeout MS]\n";
    return 2;
  }
  const HWND form = FindAssistant();
  if (!form) {
    err << "tarvinok-cli assistant: the assistant's window is not open\n";
    return 1;
  }
  // Its pictures, left to right: the launch picture, then the search picture.
  std::vector<RECT> pictures;
  for (HWND child = ::FindWindowExW(form, nullptr, L"TarvinokImage", nullptr); child;
       child = ::FindWindowExW(form, child, L"TarvinokImage", nullptr)) {
    RECT r{};
    ::GetWindowRect(child, &r);
    pictures.push_back(r);
  }
  std::sort(pictures.begin(), pictures.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
  static const char* const kNames[2] = {"launch", "search"};
  for (std::size_t i = 0; i < pictures.size() && i < 2; ++i)
    out << kNames[i] << " " << (pictures[i].left + pictures[i].right) / 2 << " "
        << (pictures[i].top + pictures[i].bottom) / 2 << "\n";
  // Its popup menu, while it is open: the centres of its items, which share its height equally.
  const DWORD thread = ::GetWindowThreadProcessId(form, nullptr);
  for (HWND menu = ::FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
       menu = ::FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
    if (!::IsWindowVisible(menu) || ::GetWindowThreadProcessId(menu, nullptr) != thread) continue;
    static const char* const kItems[] = {"counting", "proved", "to-end", "hint"};
    constexpr int kCount = sizeof kItems / sizeof kItems[0];
    RECT client{};
    ::GetClientRect(menu, &client);
    POINT origin{0, 0};
    ::ClientToScreen(menu, &origin);
    for (int i = 0; i < kCount; ++i)
      out << "menu " << kItems[i] << " " << origin.x + client.right / 2 << " "
          << origin.y + client.bottom * (2 * i + 1) / (2 * kCount) << "\n";
    break;
  }
  DWORD_PTR result = 0;
  const bool answers =
      ::SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, timeoutMs, &result) != 0;
  out << "answers: " << (answers ? "yes" : "no") << "\n";
  return answers ? 0 : 3;
}

}  // namespace

int RunReadLive(const TArgs& args, std::ostream& out, std::ostream& err) {
  if (!args.empty()) {
    err << "usage: tarvinok-cli read --live\n";
    return 2;
  }
  THelper helper(win::WinGamePlatform());
  helper.ReadBoard();
  if (helper.GameHWND() == 0) {
    SayNoWindow("read", err);
    return 1;
  }
  SayWhichWindow("read", helper.GameHWND(), err);
  PrintBoardRead(helper, out);
  PrintDoubtfulCells("read", helper.DoubtfulCells(), err);
  if (!helper.GameFullyVisible()) err << "tarvinok-cli read: " << DescribeVisibility(helper.GameVisibility()) << "\n";
  return 0;
}

TARVINOK_COMMAND("play",
                 "[--no-moves] [--solver logic|full]  run one search on the running game's window (Windows) and "
                 "print the moves, the board reads, how it ended and the time taken",
                 RunPlay);
TARVINOK_COMMAND("assistant",
                 "[--timeout MS]  print the screen centres of the running assistant's pictures (and of its popup "
                 "menu's items while it is open) and whether its window answers within MS milliseconds (Windows; "
                 "exit code 3 while a search keeps it busy)",
                 RunAssistant);

}  // namespace cli
