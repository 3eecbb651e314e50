// The stand-in game's command line: options for tests and demos, and the mine layout file.
// Platform-free; the window reads the files and hands their text over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"

namespace sapper {

// A message that the window takes from tests and demos, posted to it: it stops handling its
// messages for wParam milliseconds (at most cSTALL_MAX_MS), as a game whose process hangs for a
// while. The value is WM_APP + 0x51.
constexpr std::uint32_t cSTALL_MESSAGE = 0x8000 + 0x51;
constexpr std::uint32_t cSTALL_MAX_MS = 60000;

struct TSapperOptions {
  TGameConfig Config = TGameConfig::ForLevel(TLevel::Beginner);
  bool HasLevel = false;  // --level or --size given
  bool HasSeed = false;
  std::uint64_t Seed = 0;
  std::string LayoutPath;                  // --layout FILE (as given)
  std::vector<std::pair<int, int>> Opens;  // --open C,R: column and row counted from 1
  std::string StateFile;                   // --state-file PATH (as given)
  bool HasTitle = false;                   // --title given
  std::string Title;                       // --title TEXT (UTF-8): the window's title in place of "Сапер"
  bool Stats = false;                      // --stats: the state file also tells what the input cost
};

// A whole decimal number from 0 to hi: digits only, no sign, no spaces, nothing after them.
bool ParseNumber(const std::string& text, std::uint64_t hi, std::uint64_t& value);

// Parses the arguments after the program's name:
//   --level beginner|intermediate|expert, --size WxH, --mines N, --seed N, --layout FILE,
//   --open C,R (may repeat), --marks on|off, --state-file PATH, --title TEXT (any text, empty too),
//   --stats (takes no value; needs --state-file).
// Returns false with a one-line message for an unknown, repeated, incomplete or malformed option.
bool ParseOptions(const std::vector<std::string>& args, TSapperOptions& options, std::string& error);

// Rows of '.' and '*' from a layout file's text; line ends may be "\n" or "\r\n", blank lines at
// the end are ignored. The window needs 9 to 30 columns and 9 to 24 rows.
bool ParseLayoutText(const std::string& text, std::vector<std::string>& rows, std::string& error);

// The game the options describe (layout rows when --layout was given, else the level and the
// seed), with the --open cells opened in order. False with a message when an --open cell lies
// outside the board.
bool MakeGame(const TSapperOptions& options, const std::vector<std::string>& layout, std::uint64_t seed,
              std::unique_ptr<TGame>& game, std::string& error);

}  // namespace sapper
