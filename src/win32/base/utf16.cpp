#include "win32/base/utf16.h"

#include <windows.h>
#include <shellapi.h>

#include "core/utf8.h"
#include "win32/base/scoped.h"

namespace win {

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], n);
  return result;
}

std::string Narrow(const std::wstring& text) { return Utf8FromWide(text); }

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  TScopedLocalMemory<LPWSTR*> argv(::CommandLineToArgvW(::GetCommandLineW(), &count));
  std::vector<std::string> args;
  for (int i = 1; argv && i < count; ++i) args.push_back(Narrow(argv.Get()[i]));
  return args;
}

}  // namespace win
