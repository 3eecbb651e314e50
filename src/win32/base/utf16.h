// Text at the Windows boundary: the system speaks UTF-16, the rest of the program UTF-8.
#pragma once

#include <string>
#include <vector>

namespace win {

// UTF-8 to UTF-16 and back; invalid input gives replacement characters, never a failure. Narrow
// is the core's encoder (core/utf8.h), the one the platform-free code uses.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// The program's command-line arguments after its own name, in UTF-8.
std::vector<std::string> CommandLineArguments();

}  // namespace win
