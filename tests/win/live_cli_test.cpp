// tarvinok-cli on the running game: read --live reads the window as the state file describes it,
// play runs the search that the in-process game predicts and reports its moves and reads; with
// no game window both say so and fail.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "search_support.h"

namespace {

using e2e::LinesAfter;
using e2e::MapOfView;
using e2e::TChild;
using TOpens = std::vector<std::pair<int, int>>;

using TRun = e2e::TCliRun;

class LiveCli : public ::testing::Test {
 protected:
  TRun Cli(const std::wstring& arguments) { return e2e::RunCli(Dir, arguments); }

  void StartGame(const std::vector<std::string>& layout, const TOpens& opens) {
    StateFile = Dir.File(L"state.txt");
    const std::wstring layoutFile = Dir.File(L"layout.txt");
    ASSERT_TRUE(e2e::WriteAll(layoutFile, e2e::LayoutText(layout)));
    ASSERT_TRUE(Game.Start(L"sapper.exe", e2e::GameArguments(layoutFile, opens, StateFile)));
    ASSERT_NE(e2e::WaitForWindow(Game.Pid(), e2e::kGameTitle, 20000), nullptr);
    ASSERT_TRUE(e2e::ParseState(e2e::ReadAll(StateFile), Before));
  }

  e2e::TTempDir Dir{L"tarvinok-live"};
  TChild Game;
  std::wstring StateFile;
  e2e::TState Before;
};

// The number after "key: " on its line, or -1.
int NumberAfter(const std::string& text, const std::string& key) {
  const std::size_t at = text.find("\n" + key + ": ");
  if (at == std::string::npos) return -1;
  return std::stoi(text.substr(at + key.size() + 3));
}

TEST_F(LiveCli, WithoutAGameWindowBothCommandsFail) {
  ASSERT_TRUE(e2e::TopWindows(e2e::kGameTitle).empty()) << "a game window is open already";
  const TRun read = Cli(L"read --live");
  EXPECT_EQ(read.Code, 1);
  EXPECT_NE(read.Out.find("no window titled"), std::string::npos) << read.Out;
  const TRun play = Cli(L"play");
  EXPECT_EQ(play.Code, 1);
  EXPECT_NE(play.Out.find("no window titled"), std::string::npos) << play.Out;
  EXPECT_EQ(Cli(L"read --live extra").Code, 2);
  EXPECT_EQ(Cli(L"play --unknown").Code, 2);
}

TEST_F(LiveCli, ReadLiveGivesTheBoardTheGameShows) {
  // A few mines and two openings: open cells, numbers and closed cells.
  const std::vector<std::string> layout = {
      "*.......*.", "..........", "....**....", "..........", ".........*",
      "..........", "*.........", "......*...", "..........",
  };
  StartGame(layout, {{2, 5}, {10, 1}});
  const TRun run = Cli(L"read --live");
  ASSERT_EQ(run.Code, 0) << run.Out;
  EXPECT_NE(run.Out.find("rect: 12 55 171 198\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("size: 10 9\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("mode: hmRun\n"), std::string::npos) << run.Out;
  std::vector<std::string> map = LinesAfter(run.Out, "map:", "99|");
  for (std::string& row : map) row = "99|" + row;
  EXPECT_EQ(map, MapOfView(Before.View));
}

TEST_F(LiveCli, PlayRunsTheSearchAndReportsIt) {
  std::vector<std::string> layout;
  TOpens opens;
  e2e::TReplay replay;
  ASSERT_TRUE(e2e::LayoutWithSearch(16, 16, 150, 30, layout, opens, replay));
  StartGame(layout, opens);

  const TRun run = Cli(L"play");
  ASSERT_EQ(run.Code, 0) << run.Out;
  e2e::TState after;
  ASSERT_TRUE(e2e::ParseState(e2e::ReadAll(StateFile), after));
  EXPECT_EQ(after.View, replay.View);

  const int moves = NumberAfter(run.Out, "moves");
  EXPECT_EQ(2 * moves, replay.Messages) << run.Out;
  EXPECT_EQ(NumberAfter(run.Out, "messages"), replay.Messages);
  EXPECT_EQ(NumberAfter(run.Out, "board reads"), replay.Captures);
  EXPECT_EQ(NumberAfter(run.Out, "captures"), replay.Captures);
  EXPECT_EQ(NumberAfter(run.Out, "repeated moves"), 0);
  EXPECT_EQ(LinesAfter(run.Out, "before:", "  "), Before.View);
  EXPECT_EQ(LinesAfter(run.Out, "after:", "  "), after.View);
  const std::string ending = after.Status == "won" ? "the game is won\n" : "no move left that can be proved\n";
  EXPECT_NE(run.Out.find("ended: played " + std::to_string(moves) + " moves, then " + ending), std::string::npos)
      << run.Out;

  // One line per move, each on a cell that was closed before and is not closed now.
  std::istringstream lines(run.Out.substr(run.Out.find("\nmoves: ") + 1));
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);  // the line after "moves: ..."
  int listed = 0;
  do {
    std::istringstream move(line);
    std::string kind;
    int c = 0, r = 0;
    if (!(move >> kind >> c >> r) || (kind != "open" && kind != "flag")) break;
    ++listed;
    ASSERT_TRUE(c >= 1 && c <= 16 && r >= 1 && r <= 16) << line;
    EXPECT_EQ(Before.View[r - 1][c - 1], '#') << line;
    const char now = after.View[r - 1][c - 1];
    if (kind == "flag") EXPECT_EQ(now, 'F') << line;
    else EXPECT_TRUE(now >= '0' && now <= '8') << line;
  } while (std::getline(lines, line));
  EXPECT_EQ(listed, moves);
}

// assistant: the screen centres of the two pictures, left to right, and whether the window
// answers; without the assistant it fails.
TEST_F(LiveCli, AssistantGivesThePicturesOnTheScreen) {
  ASSERT_TRUE(e2e::TopWindows(e2e::kAssistantTitle).empty()) << "an assistant window is open already";
  EXPECT_EQ(Cli(L"assistant").Code, 1);

  TChild assistant;
  ASSERT_TRUE(assistant.Start(L"tarvinok.exe", L""));
  const HWND form = e2e::WaitForWindow(assistant.Pid(), e2e::kAssistantTitle, 20000);
  ASSERT_NE(form, nullptr);
  e2e::MoveTo(form, 300, 200);
  const std::vector<HWND> pictures = e2e::Pictures(form);
  ASSERT_EQ(pictures.size(), 2u);
  std::string expected;
  const char* const names[2] = {"launch", "search"};
  for (int i = 0; i < 2; ++i) {
    RECT r{};
    ::GetWindowRect(pictures[i], &r);
    expected += std::string(names[i]) + " " + std::to_string((r.left + r.right) / 2) + " " +
                std::to_string((r.top + r.bottom) / 2) + "\n";
  }
  const TRun run = Cli(L"assistant --timeout 2000");
  EXPECT_EQ(run.Code, 0);
  EXPECT_EQ(run.Out, expected + "answers: yes\n");
  EXPECT_EQ(Cli(L"assistant --timeout x").Code, 2);
}

}  // namespace
