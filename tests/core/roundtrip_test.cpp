// Round trips: boards drawn by the stand-in game, read back by the helper through the in-process
// game and through a still picture, in true colour and as 16- and 15-bit screens give them back,
// must equal the game's own view of every cell, with no cell doubtful.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cells_fixture.h"
#include "core/prj_class.h"
#include "core/still_platform.h"
#include "game/draw.h"
#include "game/game.h"
#include "game/inproc.h"

namespace {

// The code the reader must give for what a cell shows. A hit mine and a wrong flag read as a mine.
int ExpectedCode(sapper::TCellView view) {
  switch (view) {
    case sapper::cvClosed: return 9;
    case sapper::cvFlag: return 11;
    case sapper::cvQuestion: return 12;
    case sapper::cvHitMine:
    case sapper::cvMine:
    case sapper::cvWrongFlag: return 10;
    default: return view - '0';
  }
}

TBoardMap ExpectedMap(const sapper::TGame& game) {
  TBoardMap map(game.Height() + 2, std::vector<std::uint8_t>(game.Width() + 2, 99));
  for (int r = 0; r < game.Height(); ++r)
    for (int c = 0; c < game.Width(); ++c) map[r + 1][c + 1] = static_cast<std::uint8_t>(ExpectedCode(game.View(c, r)));
  return map;
}

// Where a cell lies: 0..3 the corners (top-left, top-right, bottom-left, bottom-right), 4 the top
// edge, 5 the bottom row, 6 the left edge, 7 the right edge, 8 inside.
int PositionClass(const sapper::TGame& game, int c, int r) {
  const bool top = r == 0, bottom = r == game.Height() - 1, left = c == 0, right = c == game.Width() - 1;
  if (top && left) return 0;
  if (top && right) return 1;
  if (bottom && left) return 2;
  if (bottom && right) return 3;
  if (top) return 4;
  if (bottom) return 5;
  if (left) return 6;
  if (right) return 7;
  return 8;
}

// Reads the game's drawing through the in-process game and compares the map with the view;
// also reads the same drawing as a still picture. Records which kinds met which positions.
void CheckRoundTrip(sapper::TGame& game, std::set<std::pair<char, int>>& seen, const std::string& what) {
  SCOPED_TRACE(what);
  sapper::TInProcessGame platform(game);
  THelper helper(platform);
  helper.ReadBoard();
  ASSERT_EQ(helper.GameMapRect(),
            (TRect{sapper::cBOARD_LEFT, sapper::cBOARD_TOP, sapper::cBOARD_LEFT + 16 * game.Width() - 1,
                   sapper::cBOARD_TOP + 16 * game.Height() - 1}));
  ASSERT_EQ(helper.GameMapSize(), (TPoint{game.Width(), game.Height()}));
  const TBoardMap expected = ExpectedMap(game);
  const TBoardMap& actual = helper.BoardMap();
  ASSERT_EQ(actual.size(), expected.size());
  for (int r = 0; r < game.Height(); ++r) {
    for (int c = 0; c < game.Width(); ++c) {
      EXPECT_EQ(actual[r + 1][c + 1], expected[r + 1][c + 1])
          << "cell column " << c << " row " << r << " shows '" << static_cast<char>(game.View(c, r)) << "'\n"
          << game.StateText();
      seen.insert({static_cast<char>(game.View(c, r)), PositionClass(game, c, r)});
    }
  }
  EXPECT_EQ(actual, expected);
  EXPECT_FALSE(helper.BoardDoubtful()) << "every sample is one of the game's colours";

  TPicture drawn;
  sapper::DrawGame(game, sapper::TPressState{}, drawn);
  TStillPlatform still(drawn);
  THelper stillHelper(still);
  stillHelper.ReadBoard();
  EXPECT_EQ(stillHelper.BoardMap(), expected) << "the same drawing as a still picture";

  // The same drawing as the four kinds of 16- and 15-bit screens give it back.
  for (const fixture::TScreenForm& form : fixture::kScreenForms) {
    still.SetPicture(fixture::Reduced(drawn, form));
    stillHelper.ReadBoard();
    EXPECT_EQ(stillHelper.GameMapRect(), helper.GameMapRect()) << form.Name;
    EXPECT_EQ(stillHelper.BoardMap(), expected) << form.Name;
    EXPECT_FALSE(stillHelper.BoardDoubtful()) << form.Name;
  }
}

std::vector<std::string> RandomLayout(std::mt19937& rng, int columns, int rows, double density) {
  std::bernoulli_distribution mine(density);
  std::vector<std::string> layout(rows, std::string(columns, '.'));
  for (auto& row : layout)
    for (char& cell : row) cell = mine(rng) ? '*' : '.';
  return layout;
}

// The nine cells that a round aims at: each corner, the middle of each edge and the middle of
// the board. On boards of at least 9 x 9 they lie at least three apart, so their neighbourhoods
// do not meet.
std::vector<std::pair<int, int>> CornersEdgesAndMiddle(int columns, int rows) {
  return {{0, 0},
          {columns - 1, 0},
          {0, rows - 1},
          {columns - 1, rows - 1},
          {columns / 2, 0},
          {columns / 2, rows - 1},
          {0, rows / 2},
          {columns - 1, rows / 2},
          {columns / 2, rows / 2}};
}

}  // namespace

TEST(RoundTrip, EveryCellKindInEveryPositionOnAllLevelsAndCustomSizes) {
  const std::vector<std::pair<int, int>> sizes = {{9, 9}, {16, 16}, {30, 16}, {30, 24}, {9, 24}, {13, 10}};
  const double densities[] = {0.12, 0.35, 0.6, 0.8};
  std::set<std::pair<char, int>> seen;
  std::mt19937 rng(20261214);
  // Every kind at once in each of the nine cells of CornersEdgesAndMiddle.
  for (const auto& [columns, rows] : sizes) {
    const std::vector<std::pair<int, int>> targets = CornersEdgesAndMiddle(columns, rows);
    auto isTarget = [&](int c, int r) {
      for (const auto& t : targets)
        if (t.first == c && t.second == r) return true;
      return false;
    };
    const int dx[8] = {-1, 0, 1, 1, 1, 0, -1, -1}, dy[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    // Numbers 0 to 8: the first n neighbours of each target are mines, then the targets open.
    for (int n = 0; n <= 8; ++n) {
      std::vector<std::string> layout(rows, std::string(columns, '.'));
      for (const auto& [c, r] : targets) {
        int placed = 0;
        for (int k = 0; k < 8 && placed < n; ++k) {
          const int x = c + dx[k], y = r + dy[k];
          if (x < 0 || y < 0 || x >= columns || y >= rows) continue;
          layout[y][x] = '*';
          ++placed;
        }
      }
      sapper::TGame game = sapper::TGame::FromLayout(layout, true);
      for (const auto& [c, r] : targets) game.Open(c, r);
      CheckRoundTrip(game, seen,
                     std::to_string(columns) + " x " + std::to_string(rows) + " numbers " + std::to_string(n));
    }
    // Closed, flag and question mark on an untouched board.
    {
      sapper::TGame game = sapper::TGame::FromLayout(std::vector<std::string>(rows, std::string(columns, '.')), true);
      for (std::size_t i = 0; i < targets.size(); ++i) {
        const int times = static_cast<int>(i % 3);  // closed, flag, question mark in turn
        for (int k = 0; k < times; ++k) game.CycleMark(targets[i].first, targets[i].second);
      }
      CheckRoundTrip(game, seen, "marks");
      sapper::TGame shifted =
          sapper::TGame::FromLayout(std::vector<std::string>(rows, std::string(columns, '.')), true);
      for (std::size_t i = 0; i < targets.size(); ++i) {
        for (int k = 0; k < static_cast<int>((i + 1) % 3); ++k) shifted.CycleMark(targets[i].first, targets[i].second);
      }
      CheckRoundTrip(shifted, seen, "marks shifted");
      sapper::TGame last = sapper::TGame::FromLayout(std::vector<std::string>(rows, std::string(columns, '.')), true);
      for (std::size_t i = 0; i < targets.size(); ++i) {
        for (int k = 0; k < static_cast<int>((i + 2) % 3); ++k) last.CycleMark(targets[i].first, targets[i].second);
      }
      CheckRoundTrip(last, seen, "marks shifted twice");
    }
    // Lost games: mines on every target, one of them hit and some flagged; then wrong flags.
    for (std::size_t hit = 0; hit < targets.size(); ++hit) {
      std::vector<std::string> layout(rows, std::string(columns, '.'));
      for (const auto& [c, r] : targets) layout[r][c] = '*';
      int freeC = -1, freeR = -1;  // a safe cell away from the targets, opened first
      for (int r = 0; r < rows && freeC < 0; ++r)
        for (int c = 0; c < columns && freeC < 0; ++c)
          if (layout[r][c] == '.' && !isTarget(c, r) && c > 1 && r > 1 && c < columns - 2 && r < rows - 2 &&
              std::abs(c - columns / 2) > 1)
            freeC = c, freeR = r;
      sapper::TGame game = sapper::TGame::FromLayout(layout, true);
      game.Open(freeC, freeR);
      for (std::size_t i = 0; i < targets.size(); ++i) {
        if (i == hit) continue;
        if (i % 2 == 0) game.CycleMark(targets[i].first, targets[i].second);  // right flags
      }
      game.Open(targets[hit].first, targets[hit].second);
      CheckRoundTrip(game, seen, "lost on target " + std::to_string(hit));
      // Wrong flags on every target but the one opened first; one mine elsewhere is hit.
      std::vector<std::string> moved(rows, std::string(columns, '.'));
      moved[rows / 2 + (rows / 2 > 1 ? -2 : 2)][columns / 2 + 2] = '*';
      sapper::TGame flagged = sapper::TGame::FromLayout(moved, true);
      for (std::size_t i = 0; i < targets.size(); ++i)
        if (i != hit) flagged.CycleMark(targets[i].first, targets[i].second);
      flagged.Open(targets[hit].first, targets[hit].second);  // safe first click
      flagged.Open(columns / 2 + 2, rows / 2 + (rows / 2 > 1 ? -2 : 2));
      CheckRoundTrip(flagged, seen, "wrong flags, spared target " + std::to_string(hit));
    }
  }

  for (const auto& [columns, rows] : sizes) {
    std::uniform_int_distribution<int> col(0, columns - 1), row(0, rows - 1);
    // The cells that a round's lost game hits: each corner, a cell of each edge, one inside.
    const std::vector<std::pair<int, int>> targets = CornersEdgesAndMiddle(columns, rows);
    for (int round = 0; round < 13; ++round) {
      std::vector<std::string> layout;
      if (round == 0) {
        // Corner threes: every corner safe with three mines around it, and nothing else.
        layout.assign(rows, std::string(columns, '.'));
        for (const int c : {1, columns - 2})
          for (const int r : {1, rows - 2}) layout[r][c] = '*';
        for (const int r : {0, rows - 1}) layout[r][1] = layout[r][columns - 2] = '*';
        for (const int c : {0, columns - 1}) layout[1][c] = layout[rows - 2][c] = '*';
      } else {
        layout = RandomLayout(rng, columns, rows, densities[round % 4]);
      }
      const auto [hitC, hitR] = targets[(round + 8) % 9];  // round 0 keeps its corners safe
      layout[hitR][hitC] = '*';
      sapper::TGame game = sapper::TGame::FromLayout(layout, true);
      std::ostringstream what;
      what << columns << " x " << rows << " round " << round;

      // Open some safe cells (each may open an area), then flag and question-mark some of the
      // cells still closed, mines and safe cells alike.
      if (round == 0) {
        for (const int c : {0, columns - 1})
          for (const int r : {0, rows - 1}) game.Open(c, r);
      }
      const int opens = round % 3 == 0 ? 2 : 6 + columns * rows / 8;
      for (int i = 0; i < opens && game.Status() == sapper::TGameStatus::Playing; ++i) {
        const int c = col(rng), r = row(rng);
        if (!game.IsMine(c, r)) game.Open(c, r);
      }
      for (int i = 0; i < columns * rows / 5; ++i) {
        const int c = col(rng), r = row(rng);
        if (c == hitC && r == hitR) continue;
        game.CycleMark(c, r);
        if (i % 3 == 0) game.CycleMark(c, r);  // on to the question mark
      }
      CheckRoundTrip(game, seen, what.str() + ", playing");
      if (::testing::Test::HasFatalFailure()) return;

      // Then lose on the target: every mine shows, the one hit among them, and the wrong flags.
      const sapper::TCellView target = game.View(hitC, hitR);
      if (game.Started() && game.Status() == sapper::TGameStatus::Playing && game.IsMine(hitC, hitR) &&
          (target == sapper::cvClosed || target == sapper::cvQuestion)) {
        game.Open(hitC, hitR);
        EXPECT_EQ(game.Status(), sapper::TGameStatus::Lost);
      }
      CheckRoundTrip(game, seen, what.str() + ", lost");
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  // Every kind of cell met every position a board has (a number only where a cell has that many
  // neighbours: 3 in a corner, 5 on an edge).
  const char kinds[] = {'#', 'F', '?', '0', '1', '2', '3', '4', '5', '6', '7', '8', 'X', '*', 'W'};
  for (const char kind : kinds) {
    for (int position = 0; position < 9; ++position) {
      const int neighbours = position < 4 ? 3 : position < 8 ? 5 : 8;
      if (kind >= '1' && kind <= '8' && kind - '0' > neighbours) continue;
      EXPECT_TRUE(seen.count({kind, position})) << "'" << kind << "' never drawn at position class " << position;
    }
  }
}

TEST(RoundTrip, GameStatesReadAsTheirModes) {
  sapper::TGame game = sapper::TGame::FromLayout({"*........", ".........", ".........", ".........", ".........",
                                                  ".........", ".........", ".........", "........*"},
                                                 true);
  sapper::TInProcessGame platform(game);
  THelper helper(platform);
  helper.ReadBoard();
  EXPECT_EQ(helper.Mode(), hmStart) << "a new game";
  game.Open(1, 1);
  helper.ReadBoard();
  EXPECT_EQ(helper.Mode(), hmRun) << "one number opened";
  game.Open(4, 4);
  helper.ReadBoard();
  EXPECT_EQ(helper.Mode(), hmWinner) << "won: the game flags the mines, nothing is closed";
  EXPECT_EQ(helper.BoardMap()[1][1], 11);
  EXPECT_EQ(helper.BoardMap()[9][9], 11);
  EXPECT_EQ(helper.BoardMap()[5][5], 0);

  // A wall of mines keeps the upper rows closed.
  sapper::TGame second = sapper::TGame::FromLayout({"*.......*", ".........", "*********", ".........", ".........",
                                                    ".........", ".........", ".........", "........*"},
                                                   true);
  sapper::TInProcessGame secondPlatform(second);
  THelper secondHelper(secondPlatform);
  second.Open(4, 6);
  second.CycleMark(8, 8);  // flag the mine in the bottom-right corner
  second.CycleMark(1, 0);  // a wrong flag
  secondHelper.ReadBoard();
  EXPECT_EQ(secondHelper.Mode(), hmRun);
  second.Open(0, 0);  // lost: hit mine top-left
  secondHelper.ReadBoard();
  EXPECT_EQ(secondHelper.Mode(), hmGameOver);
  EXPECT_EQ(secondHelper.BoardMap()[1][1], 10) << "hit mine";
  EXPECT_EQ(secondHelper.BoardMap()[1][2], 10) << "wrong flag";
  EXPECT_EQ(secondHelper.BoardMap()[9][9], 11) << "a right flag stays a flag";

  secondPlatform.SetOpen(false);
  secondHelper.ReadBoard();
  EXPECT_EQ(secondHelper.GameHWND(), 0u);
  EXPECT_EQ(secondHelper.Mode(), hmWinner) << "no window, no board";
  EXPECT_EQ(secondHelper.BoardMap()[1][1], 10) << "the map stays as the last board left it";
}
