// tarvinok-cli sim: its arguments, its JSON and its reproducibility.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/commands.h"

namespace {

// Runs the sim command in-process through cli::RunCli and checks its exit code, stdout and stderr.
// Sim captures all three into a TRun, and JsonNumber then picks single figures out of the JSON
// text. Few expected values are fixed numbers: most tests hold figures against each other, one run
// against another, or the summary against the per-game file. Since a missing key reads as -1, a
// check for zero or more also proves that the key was printed.
struct TRun {
  int Code;
  std::string Out, Err;
};

// Takes the arguments by value because it puts the command name in front of them; callers pass the
// options only and their own list stays as it was.
TRun Sim(cli::TArgs args) {
  args.insert(args.begin(), "sim");
  std::ostringstream out, err;
  const int code = cli::RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

// The value of "key":<number> in a flat JSON object, or -1 when it is missing.
double JsonNumber(const std::string& json, const std::string& key) {
  // The quotes and colon are part of the search, so a longer key that merely starts with this one
  // does not match. The first match in the text wins, nested objects included, so a caller after a
  // nested figure must cut the text first.
  const std::size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return -1;
  // The 3 skips two quotes and the colon: for won, the number starts 6 characters after the match.
  // stod stops at the first character that is no part of a number, so the rest of the object may
  // follow.
  return std::stod(json.substr(at + key.size() + 3));
}

TEST(SimArguments, BadArgumentsExitTwoWithOneLineNamingIt) {
  struct {
    cli::TArgs Args;
    // The option the message must name, which need not be one that was given: --size 10x10 alone
    // has to bring up the missing --mines.
    const char* Named;
  } cases[] = {
      {{"--level", "hard"}, "--level"},
      {{"--games", "0"}, "--games"},
      {{"--games", "ten"}, "--games"},
      {{"--seed", "-1"}, "--seed"},
      {{"--size", "8x9", "--mines", "10"}, "--size"},
      {{"--size", "30x25", "--mines", "10"}, "--size"},
      {{"--size", "10x10"}, "--mines"},
      {{"--size", "10x10", "--mines", "82"}, "--mines"},
      {{"--level", "expert", "--mines", "99"}, "--level"},
      {{"--first-click", "0,1"}, "--first-click"},
      {{"--first-click", "31,1"}, "--first-click"},
      {{"--first-click", "middle"}, "--first-click"},
      {{"--rules", "vista"}, "--rules"},
      {{"--solver", "magic"}, "--solver"},
      {{"--threads", "0"}, "--threads"},
      {{"--games"}, "--games"},
      {{"--fast"}, "--fast"},
      {{"--size", "9x9", "--mines", "72", "--rules", "zero"}, "--mines"},
      {{"--games-out", "/nonexistent-folder/games.txt"}, "--games-out"},
      {{"--games-out", ""}, "--games-out"},
  };
  for (const auto& c : cases) {
    const TRun run = Sim(c.Args);
    EXPECT_EQ(run.Code, 2) << c.Named;
    EXPECT_NE(run.Err.find(c.Named), std::string::npos) << run.Err;
    // The first newline must also be the last character. An empty text would pass here, as npos
    // equals 0 - 1 in size_t, so the check for the name is what rules it out.
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << "one line: " << run.Err;
    EXPECT_TRUE(run.Out.empty());
  }
}

TEST(SimOutput, JsonIsOneObjectWithTheFigures) {
  const TRun run = Sim({"--level", "beginner", "--games", "200", "--seed", "9", "--solver", "full", "--json"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  ASSERT_FALSE(run.Out.empty());
  EXPECT_EQ(run.Out.front(), '{');
  EXPECT_EQ(run.Out.substr(run.Out.size() - 2), "}\n");
  EXPECT_EQ(JsonNumber(run.Out, "games"), 200);
  const double won = JsonNumber(run.Out, "won"), lost = JsonNumber(run.Out, "lost");
  EXPECT_EQ(won + lost + JsonNumber(run.Out, "stopped"), 200);
  // With 200 games the rate is a multiple of 0.005, such as 171 / 200 = 0.855, so it has few
  // decimals and can be compared without a wider tolerance.
  EXPECT_DOUBLE_EQ(JsonNumber(run.Out, "win_rate"), won / 200);
  EXPECT_LT(JsonNumber(run.Out, "win_low"), won / 200);
  EXPECT_GT(JsonNumber(run.Out, "win_high"), won / 200);
  // The full solver always finds a move, so it never stops before the end; it guesses at times.
  EXPECT_EQ(JsonNumber(run.Out, "stopped"), 0);
  EXPECT_GT(JsonNumber(run.Out, "guesses"), 0);
  EXPECT_GT(JsonNumber(run.Out, "moves"), 1);
  const double share = JsonNumber(run.Out, "safe_share");
  EXPECT_GT(share, 0.0);
  EXPECT_LE(share, 1.0);
  for (const char* key : {"ms_per_game", "ms_median", "ms_max", "seconds", "mines", "width", "height", "misread_cells"})
    EXPECT_GE(JsonNumber(run.Out, key), 0) << key;
  // Every game lost, lost on a guess of one of the steps, each step's with what it foresaw.
  EXPECT_EQ(JsonNumber(run.Out, "lost_on_proved"), 0);
  const std::size_t steps = run.Out.find("\"guess_steps\":{");
  ASSERT_NE(steps, std::string::npos) << run.Out;
  double stepsLost = 0.0, stepsGuesses = 0.0;
  for (const char* step : {"safest", "lookahead", "endgame", "pair", "region"}) {
    // The search starts at guess_steps, and part then starts at the step's own object, so that
    // JsonNumber finds this step's lost and guesses and not the totals of the whole run.
    const std::size_t at = run.Out.find(std::string("\"") + step + "\":{", steps);
    ASSERT_NE(at, std::string::npos) << step;
    const std::string part = run.Out.substr(at);
    stepsLost += JsonNumber(part, "lost");
    stepsGuesses += JsonNumber(part, "guesses");
    EXPECT_GE(JsonNumber(part, "foreseen"), 0.0) << step;
  }
  // Holds because no game stopped and none was lost on a proved move, so each loss belongs to
  // exactly one step.
  EXPECT_EQ(stepsLost, lost);
  // The steps count guesses over all games while the summary gives them per game: 130 guesses in
  // 200 games must show as 0.65.
  EXPECT_NEAR(stepsGuesses / 200, JsonNumber(run.Out, "guesses"), 1e-4);
}

TEST(SimOutput, SameSeedSameGamesOtherSeedOtherGames) {
  const cli::TArgs base = {"--level", "intermediate", "--games", "150", "--json", "--threads", "2"};
  auto figures = [&](const char* seed) {
    cli::TArgs args = base;
    args.insert(args.end(), {"--seed", seed});
    const TRun run = Sim(args);
    EXPECT_EQ(run.Code, 0);
    // Only figures that depend on the play are joined; timings would differ between two runs of
    // one seed. With two threads, equal strings also show that scheduling does not change the
    // result.
    return std::to_string(JsonNumber(run.Out, "won")) + " " + std::to_string(JsonNumber(run.Out, "moves")) + " " +
           std::to_string(JsonNumber(run.Out, "safe_share"));
  };
  EXPECT_EQ(figures("11"), figures("11"));
  EXPECT_NE(figures("11"), figures("12"));
}

TEST(SimOutput, LogicNeverLosesAndCountingNeverGuesses) {
  for (const char* solver : {"logic", "counting"}) {
    const TRun run = Sim({"--level", "expert", "--games", "100", "--solver", solver, "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(JsonNumber(run.Out, "lost"), 0) << solver;
    EXPECT_EQ(JsonNumber(run.Out, "guesses"), 0) << solver;
  }
}

TEST(SimOutput, ZeroRulesOpenAnAreaFirstAndPixelsReadEveryCellRight) {
  const TRun zero = Sim({"--size", "12x10", "--mines", "20", "--rules", "zero", "--first-click", "6,5", "--solver",
                         "logic", "--games", "50", "--json"});
  ASSERT_EQ(zero.Code, 0) << zero.Err;
  // An opened area shows more than one cell after the first click, so logic has work to do.
  EXPECT_GT(JsonNumber(zero.Out, "moves"), 2);
  const TRun pixels = Sim({"--level", "beginner", "--games", "30", "--pixels", "--json"});
  ASSERT_EQ(pixels.Code, 0) << pixels.Err;
  EXPECT_GT(JsonNumber(pixels.Out, "reads"), 30);
  EXPECT_EQ(JsonNumber(pixels.Out, "misread_cells"), 0);
  EXPECT_EQ(JsonNumber(pixels.Out, "doubtful_reads"), 0);
}

TEST(SimArguments, HelpPrintsTheUsageAndEveryRule) {
  // The second list has --help after a valid option, so help must win there too instead of
  // starting the games.
  for (const cli::TArgs& args : {cli::TArgs{"--help"}, cli::TArgs{"--level", "beginner", "--help"}}) {
    const TRun run = Sim(args);
    EXPECT_EQ(run.Code, 0);
    EXPECT_TRUE(run.Err.empty()) << run.Err;
    EXPECT_EQ(run.Out.rfind("usage: tarvinok-cli sim ", 0), 0u) << run.Out;
    for (const char* word : {"--rules", "xp", "safe", "zero", "opening", "--first-click", "--solver"})
      EXPECT_NE(run.Out.find(word), std::string::npos) << word;
    EXPECT_EQ(run.Out.find("win rate"), std::string::npos) << "no games are played";
  }
}

TEST(SimOutput, SafeRulesAreNamedAndOpeningIsTheZeroRules) {
  const TRun safe = Sim({"--level", "beginner", "--rules", "safe", "--first-click", "1,1", "--games", "100", "--json"});
  ASSERT_EQ(safe.Code, 0) << safe.Err;
  EXPECT_NE(safe.Out.find("\"rules\":\"safe\""), std::string::npos) << safe.Out;
  EXPECT_NE(safe.Out.find("\"first_click\":[1,1]"), std::string::npos) << safe.Out;
  EXPECT_EQ(JsonNumber(safe.Out, "games"), 100);
  // Passes no --seed, so comparing two rules relies on the default seed giving the same games in
  // each run.
  auto played = [](const char* rules) {
    const TRun run =
        Sim({"--level", "intermediate", "--rules", rules, "--first-click", "3,3", "--games", "60", "--json"});
    EXPECT_EQ(run.Code, 0) << run.Err;
    return std::to_string(JsonNumber(run.Out, "won")) + " " + std::to_string(JsonNumber(run.Out, "moves"));
  };
  EXPECT_EQ(played("opening"), played("zero"));
  EXPECT_NE(played("safe"), played("zero"));
}

TEST(SimOutput, GamesOutHasEveryGameInOrderAndAgreesWithTheSummary) {
  const std::string path = ::testing::TempDir() + "sim_games_out.txt";
  const TRun run = Sim({"--level", "beginner", "--rules", "safe", "--first-click", "1,1", "--games", "120", "--seed",
                        "5", "--threads", "2", "--json", "--games-out", path});
  ASSERT_EQ(run.Code, 0) << run.Err;
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  int index = 0, won = 0, lost = 0, guesses = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int i = -1, g = -1, shown = -1;
    char result = '?';
    std::string kind;
    double safe = -1;
    ASSERT_TRUE(fields >> i >> result >> g >> kind >> safe >> shown) << line;
    // Indexes start at 0 and must rise by one per line, although two threads play the games.
    EXPECT_EQ(i, index++) << "game order";
    ASSERT_TRUE(result == 'W' || result == 'L') << line;  // the full solver never stops
    won += result == 'W';
    lost += result == 'L';
    guesses += g;
    // A lost game lost on its last guess, a real one; a game without guesses names none.
    if (g == 0) {
      EXPECT_EQ(kind, "none") << line;
      EXPECT_NE(result, 'L') << line;
    } else {
      EXPECT_TRUE(kind == "safest" || kind == "lookahead" || kind == "endgame" || kind == "pair" ||
                  kind == "region")
          << line;
      // Both bounds are strict: 0.9 passes, while a chance of 0 or 1 would not be a real guess.
      EXPECT_GT(safe, 0.0) << line;
      EXPECT_LT(safe, 1.0) << line;
      EXPECT_GE(shown, 1) << line;
    }
  }
  std::remove(path.c_str());
  // Also catches an empty file, for which the loop would have checked nothing.
  EXPECT_EQ(index, 120);
  EXPECT_EQ(won, JsonNumber(run.Out, "won"));
  EXPECT_EQ(lost, JsonNumber(run.Out, "lost"));
  // 120 does not divide evenly, as in 100 / 120 = 0.8333..., so the printed average is matched
  // within a tolerance.
  EXPECT_NEAR(guesses / 120.0, JsonNumber(run.Out, "guesses"), 1e-4);
}

TEST(SimOutput, TextNamesTheWinRateAndItsInterval) {
  const TRun run = Sim({"--level", "beginner", "--games", "50"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_NE(run.Out.find("win rate"), std::string::npos);
  EXPECT_NE(run.Out.find("95% interval"), std::string::npos);
  EXPECT_NE(run.Out.find("guesses per game"), std::string::npos);
  // The space before the 0 and the newline after it pin the whole number, so 10 or 05 would not
  // match.
  EXPECT_NE(run.Out.find("games lost on a move called proved 0\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("guesses of the step lookahead "), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("the chances foresaw"), std::string::npos) << run.Out;
}

}  // namespace
