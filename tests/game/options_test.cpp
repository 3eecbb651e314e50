// The stand-in game's command line and layout files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/options.h"

using namespace sapper;

TEST(Options, GoodCommandLines) {
  TSapperOptions o;
  std::string error;
  ASSERT_TRUE(ParseOptions({}, o, error));
  EXPECT_EQ(o.Config.Width, 9);
  EXPECT_FALSE(o.HasSeed);
  EXPECT_TRUE(o.Config.Marks);

  ASSERT_TRUE(ParseOptions({"--level", "expert", "--seed", "18446744073709551615", "--open", "3,4", "--open", "30,16",
                            "--marks", "off", "--state-file", "C:\\t\\s.txt"},
                           o, error))
      << error;
  EXPECT_EQ(o.Config.Width, 30);
  EXPECT_EQ(o.Config.Height, 16);
  EXPECT_EQ(o.Config.Mines, 99);
  EXPECT_FALSE(o.Config.Marks);
  EXPECT_TRUE(o.HasSeed);
  EXPECT_EQ(o.Seed, 18446744073709551615ull);
  EXPECT_EQ(o.Opens, (std::vector<std::pair<int, int>>{{3, 4}, {30, 16}}));
  EXPECT_EQ(o.StateFile, "C:\\t\\s.txt");
  EXPECT_FALSE(o.Stats);
  ASSERT_TRUE(ParseOptions({"--stats", "--state-file", "s.txt", "--level", "expert"}, o, error)) << error;
  EXPECT_TRUE(o.Stats);
  EXPECT_EQ(o.StateFile, "s.txt");

  // A custom size is clamped like the game's own dialog.
  ASSERT_TRUE(ParseOptions({"--marks", "off", "--size", "40x5", "--mines", "500"}, o, error)) << error;
  EXPECT_EQ(o.Config.Width, 30);
  EXPECT_EQ(o.Config.Height, 9);
  EXPECT_EQ(o.Config.Mines, 29 * 8);
  EXPECT_FALSE(o.Config.Marks);
  ASSERT_TRUE(ParseOptions({"--size", "12x10"}, o, error)) << error;
  EXPECT_EQ(o.Config.Mines, 10);
  ASSERT_TRUE(ParseOptions({"--layout", "mines.txt", "--open", "1,1"}, o, error)) << error;
  EXPECT_EQ(o.LayoutPath, "mines.txt");
  EXPECT_FALSE(o.HasTitle);

  // Another title, any text, the empty one too.
  for (const std::string title : {"Minesweeper", "D\xC3\xA9mineur", ""}) {
    ASSERT_TRUE(ParseOptions({"--title", title, "--level", "expert"}, o, error)) << error;
    EXPECT_TRUE(o.HasTitle);
    EXPECT_EQ(o.Title, title);
    EXPECT_EQ(o.Config.Width, 30);
  }
}

TEST(Options, BadCommandLinesSayWhy) {
  const std::vector<std::vector<std::string>> bad = {
      {"--level"},
      {"--level", "hard"},
      {"--size", "9"},
      {"--size", "9x"},
      {"--size", "-9x9"},
      {"--mines", "10"},
      {"--size", "9x9", "--mines", "ten"},
      {"--seed", "18446744073709551616"},
      {"--seed", "-1"},
      {"--open", "0,1"},
      {"--open", "1;1"},
      {"--open", "1,1,1"},
      {"--marks", "yes"},
      {"--state-file", ""},
      {"--layout", ""},
      {"--layout", "a.txt", "--level", "beginner"},
      {"--layout", "a.txt", "--seed", "4"},
      {"--level", "expert", "--size", "9x9"},
      {"--seed", "1", "--seed", "2"},
      {"--title"},
      {"--title", "a", "--title", "b"},
      {"--verbose"},
      {"--stats"},
      {"--stats", "--stats", "--state-file", "s.txt"},
      {"expert"},
  };
  for (const auto& args : bad) {
    TSapperOptions o;
    std::string error;
    EXPECT_FALSE(ParseOptions(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(Options, LayoutTextAndTheGameItMakes) {
  std::vector<std::string> rows;
  std::string error;
  std::string text;
  for (int r = 0; r < 9; ++r) text += r == 2 ? "..*......\r\n" : ".........\r\n";
  ASSERT_TRUE(ParseLayoutText(text + "\r\n\n", rows, error)) << error;
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[2], "..*......");

  TSapperOptions o;
  ASSERT_TRUE(ParseOptions({"--open", "3,3", "--open", "9,9", "--marks", "off"}, o, error));
  std::unique_ptr<TGame> game;
  ASSERT_TRUE(MakeGame(o, rows, 0, game, error)) << error;
  EXPECT_FALSE(game->Marks());
  // The first --open hit the mine, which moved to the top-left corner; the second opened an area.
  EXPECT_TRUE(game->IsMine(0, 0));
  EXPECT_FALSE(game->IsMine(2, 2));
  EXPECT_EQ(game->View(2, 2), TCellView('0'));
  EXPECT_EQ(game->Status(), TGameStatus::Won);

  ASSERT_TRUE(ParseOptions({"--open", "10,1"}, o, error));
  EXPECT_FALSE(MakeGame(o, rows, 0, game, error));
  EXPECT_NE(error.find("outside"), std::string::npos);
  ASSERT_TRUE(ParseOptions({"--level", "expert", "--seed", "77", "--open", "30,16"}, o, error));
  ASSERT_TRUE(MakeGame(o, {}, o.Seed, game, error));
  EXPECT_EQ(game->Width(), 30);
  EXPECT_NE(game->View(29, 15), cvClosed);
  EXPECT_EQ(game->StateText(), [] {
    TGame same(TGameConfig::ForLevel(TLevel::Expert), 77);
    same.Open(29, 15);
    return same.StateText();
  }());

  // rows lines of line, with the line at index odd (if any) replaced by oddLine.
  auto grid = [](int rows, const std::string& line, int odd = -1, const std::string& oddLine = "") {
    std::string t;
    for (int r = 0; r < rows; ++r) t += (r == odd ? oddLine : line) + "\n";
    return t;
  };
  const std::vector<std::string> badTexts = {
      "",
      std::string(8, '.') + "\n",
      grid(9, "........"),
      grid(9, ".........", 4, "....x...."),
      grid(9, ".........", 4, ".........."),
      grid(25, "........."),
      grid(9, ".........", 4, ""),
  };
  for (const std::string& bad : badTexts) {
    EXPECT_FALSE(ParseLayoutText(bad, rows, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(Options, NumbersStayWithinTheirBound) {
  struct TCase {
    const char* Text;
    std::uint64_t Hi;
    bool Ok;
    std::uint64_t Value;
  };
  const TCase cases[] = {
      {"0", 0, true, 0},
      {"5", 1, false, 0},  // a single digit above a bound below 9
      {"9", 9, true, 9},
      {"64", 64, true, 64},
      {"65", 64, false, 0},
      {"18446744073709551615", UINT64_MAX, true, UINT64_MAX},
      {"18446744073709551616", UINT64_MAX, false, 0},
      {"", 10, false, 0},
      {"-1", 10, false, 0},
      {"1 ", 10, false, 0},
  };
  for (const TCase& c : cases) {
    std::uint64_t value = 12345;
    EXPECT_EQ(sapper::ParseNumber(c.Text, c.Hi, value), c.Ok) << "'" << c.Text << "' up to " << c.Hi;
    if (c.Ok) {
      EXPECT_EQ(value, c.Value) << c.Text;
    }
  }
}
