// tarvinok-cli assistant (Windows): where the running assistant's two pictures (and its open
// popup menu's items) are on the screen, whether its window answers (a search in progress keeps
// it from answering) and what its last search said, for scripts that click it with the real
// pointer.
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "win32/base/utf16.h"

namespace cli {
namespace {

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
  std::vector<std::pair<RECT, HWND>> pictures;
  for (HWND child = ::FindWindowExW(form, nullptr, L"TarvinokImage", nullptr); child;
       child = ::FindWindowExW(form, child, L"TarvinokImage", nullptr)) {
    RECT r{};
    ::GetWindowRect(child, &r);
    pictures.push_back({r, child});
  }
  std::sort(pictures.begin(), pictures.end(),
            [](const std::pair<RECT, HWND>& a, const std::pair<RECT, HWND>& b) { return a.first.left < b.first.left; });
  static const char* const kNames[2] = {"launch", "search"};
  for (std::size_t i = 0; i < pictures.size() && i < 2; ++i) {
    const RECT& r = pictures[i].first;
    out << kNames[i] << " " << (r.left + r.right) / 2 << " " << (r.top + r.bottom) / 2 << "\n";
  }
  // What the last search said: the search picture's text, from the system's copy of it (no
  // message to the window, which may be busy with a search).
  if (pictures.size() >= 2) {
    wchar_t said[512] = {};
    ::GetWindowTextW(pictures[1].second, said, 512);
    if (said[0] != 0) out << "last search: " << win::Narrow(said) << "\n";
  }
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

TARVINOK_COMMAND("assistant",
                 "[--timeout MS]  print the screen centres of the running assistant's pictures (and of its popup "
                 "menu's items while it is open) and whether its window answers within MS milliseconds (Windows; "
                 "exit code 3 while a search keeps it busy)",
                 RunAssistant);

}  // namespace cli
