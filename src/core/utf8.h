// Text as the program keeps it: UTF-8. The one encoder of wide text (UTF-16 on Windows, UTF-32
// elsewhere) into UTF-8, platform-free, so that the core and the Windows layer write it alike.
#pragma once

#include <string>

// A surrogate pair becomes its one character; a lone surrogate, or a value beyond U+10FFFF,
// becomes the replacement character U+FFFD. Never fails.
std::string Utf8FromWide(const std::wstring& wide);
