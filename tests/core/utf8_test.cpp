// The one UTF-8 encoder of wide text: every length of sequence, surrogate pairs, and what cannot
// be encoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf8.h"

namespace {

// Wide text from code units, so that the same cases hold where wchar_t has 16 bits and 32.
std::wstring Units(std::initializer_list<std::uint32_t> units) {
  std::wstring text;
  for (std::uint32_t u : units) text += static_cast<wchar_t>(u);
  return text;
}

TEST(Utf8FromWide, EncodesEachLengthAndReplacesWhatIsNoCharacter) {
  struct TCase {
    const char* what;
    std::wstring wide;
    std::string utf8;
  };
  const TCase cases[] = {
      {"empty", Units({}), ""},
      {"ASCII", Units({'S', 'a', 'p'}), "Sap"},
      {"two bytes: the game's title", Units({0x0421, 0x0430, 0x043F, 0x0435, 0x0440}),
       "\xD0\xA1\xD0\xB0\xD0\xBF\xD0\xB5\xD1\x80"},
      {"the last one- and two-byte characters", Units({0x7F, 0x7FF}), "\x7F\xDF\xBF"},
      {"three bytes", Units({0x20AC, 0xFFFF}), "\xE2\x82\xAC\xEF\xBF\xBF"},
      {"a surrogate pair is one four-byte character", Units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
      {"a lone high surrogate", Units({'a', 0xD800, 'b'}),
       "a\xEF\xBF\xBD"
       "b"},
      {"a lone low surrogate", Units({0xDC00}), "\xEF\xBF\xBD"},
      {"a high surrogate at the end", Units({'a', 0xDBFF}), "a\xEF\xBF\xBD"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Utf8FromWide(c.wide), c.utf8) << c.what;
}

TEST(Utf8FromWide, WritesCharactersBeyondTheBasicPlaneWhereWideTextHoldsThemWhole) {
  if (sizeof(wchar_t) < 4) GTEST_SKIP() << "wide text is UTF-16 here";
  EXPECT_EQ(Utf8FromWide(Units({0x1F600, 0x10FFFF})), "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
  EXPECT_EQ(Utf8FromWide(Units({0x110000})), "\xEF\xBF\xBD");
}

}  // namespace
