#include "game/options.h"

#include <set>

namespace sapper {

bool ParseNumber(const std::string& text, std::uint64_t hi, std::uint64_t& value) {
  if (text.empty() || text.size() > 20) return false;
  std::uint64_t v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    const std::uint64_t digit = static_cast<std::uint64_t>(ch - '0');
    if (digit > hi || v > (hi - digit) / 10) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

namespace {

bool ParsePair(const std::string& text, char separator, int& a, int& b) {
  const std::size_t at = text.find(separator);
  if (at == std::string::npos) return false;
  std::uint64_t x = 0, y = 0;
  if (!ParseNumber(text.substr(0, at), 100000, x) || !ParseNumber(text.substr(at + 1), 100000, y)) return false;
  a = static_cast<int>(x);
  b = static_cast<int>(y);
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, TSapperOptions& options, std::string& error) {
  options = TSapperOptions{};
  std::set<std::string> seen;
  bool hasSize = false, hasMines = false, hasLevelName = false;
  int width = 9, height = 9, mines = 10;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    static const std::set<std::string> kKnown = {"--level", "--size",  "--mines",      "--seed", "--layout",
                                                 "--open",  "--marks", "--state-file", "--title"};
    if (name == "--stats") {
      if (options.Stats) {
        error = "--stats given twice";
        return false;
      }
      options.Stats = true;
      continue;
    }
    if (kKnown.count(name) == 0) {
      error = "unknown option '" + name + "'";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    if (name != "--open" && !seen.insert(name).second) {
      error = name + " given twice";
      return false;
    }
    if (name == "--level") {
      TLevel level = TLevel::Custom;
      if (!LevelFromName(value, level)) {
        error = "--level takes beginner, intermediate or expert, not '" + value + "'";
        return false;
      }
      options.Config = TGameConfig::ForLevel(level);
      hasLevelName = true;
    } else if (name == "--size") {
      if (!ParsePair(value, 'x', width, height)) {
        error = "--size takes WIDTHxHEIGHT, not '" + value + "'";
        return false;
      }
      hasSize = true;
    } else if (name == "--mines") {
      std::uint64_t n = 0;
      if (!ParseNumber(value, 100000, n)) {
        error = "--mines takes a number, not '" + value + "'";
        return false;
      }
      mines = static_cast<int>(n);
      hasMines = true;
    } else if (name == "--seed") {
      if (!ParseNumber(value, ~std::uint64_t{0}, options.Seed)) {
        error = "--seed takes a number from 0 to 18446744073709551615, not '" + value + "'";
        return false;
      }
      options.HasSeed = true;
    } else if (name == "--layout") {
      if (value.empty()) {
        error = "--layout needs a file name";
        return false;
      }
      options.LayoutPath = value;
    } else if (name == "--open") {
      int c = 0, r = 0;
      if (!ParsePair(value, ',', c, r) || c < 1 || r < 1) {
        error = "--open takes COLUMN,ROW counted from 1, not '" + value + "'";
        return false;
      }
      options.Opens.emplace_back(c, r);
    } else if (name == "--marks") {
      if (value != "on" && value != "off") {
        error = "--marks takes on or off, not '" + value + "'";
        return false;
      }
      options.Config.Marks = value == "on";
    } else if (name == "--state-file") {
      if (value.empty()) {
        error = "--state-file needs a file name";
        return false;
      }
      options.StateFile = value;
    } else if (name == "--title") {
      options.Title = value;
      options.HasTitle = true;
    }
  }
  if (hasLevelName && (hasSize || hasMines)) {
    error = "--level cannot go with --size or --mines";
    return false;
  }
  if (hasMines && !hasSize) {
    error = "--mines needs --size";
    return false;
  }
  if (!options.LayoutPath.empty() && (hasLevelName || hasSize || options.HasSeed)) {
    error = "--layout cannot go with --level, --size, --mines or --seed";
    return false;
  }
  if (options.Stats && options.StateFile.empty()) {
    error = "--stats needs --state-file";
    return false;
  }
  if (hasSize) {
    const bool marks = options.Config.Marks;
    options.Config = TGameConfig::Custom(width, height, mines);
    options.Config.Marks = marks;
  }
  options.HasLevel = hasLevelName || hasSize;
  return true;
}

bool ParseLayoutText(const std::string& text, std::vector<std::string>& rows, std::string& error) {
  rows.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
    start = end + 1;
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  if (rows.size() < static_cast<std::size_t>(cMIN_SIDE) || rows.size() > static_cast<std::size_t>(cMAX_HEIGHT)) {
    error = "the layout has " + std::to_string(rows.size()) + " rows; it needs " + std::to_string(cMIN_SIDE) + " to " +
            std::to_string(cMAX_HEIGHT);
    return false;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].size() != rows[0].size()) {
      error = "layout row " + std::to_string(r + 1) + " differs in length from the first";
      return false;
    }
    if (rows[r].find_first_not_of(".*") != std::string::npos) {
      error = "layout row " + std::to_string(r + 1) + " holds a character other than '.' and '*'";
      return false;
    }
  }
  if (rows[0].size() < static_cast<std::size_t>(cMIN_SIDE) || rows[0].size() > static_cast<std::size_t>(cMAX_WIDTH)) {
    error = "the layout's rows have " + std::to_string(rows[0].size()) + " cells; they need " +
            std::to_string(cMIN_SIDE) + " to " + std::to_string(cMAX_WIDTH);
    return false;
  }
  return true;
}

bool MakeGame(const TSapperOptions& options, const std::vector<std::string>& layout, std::uint64_t seed,
              std::unique_ptr<TGame>& game, std::string& error) {
  std::unique_ptr<TGame> made;
  if (!layout.empty()) made.reset(new TGame(TGame::FromLayout(layout, options.Config.Marks)));
  else made.reset(new TGame(options.Config, seed));
  for (const auto& cell : options.Opens) {
    if (cell.first > made->Width() || cell.second > made->Height()) {
      error = "--open " + std::to_string(cell.first) + "," + std::to_string(cell.second) + " lies outside the " +
              std::to_string(made->Width()) + " x " + std::to_string(made->Height()) + " board";
      return false;
    }
    const TGameCell at = GameCellOf(TMapCell{cell.first, cell.second});
    made->Open(at.Col, at.Row);
  }
  game = std::move(made);
  return true;
}

}  // namespace sapper
