// The rules of the stand-in game: levels, mines, the first click, area opening, marks, chords,
// counters and the end of a game.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game.h"

using namespace sapper;

namespace {

// The view rows of a game, as in its state file.
std::vector<std::string> ViewRows(const TGame& game) {
  std::vector<std::string> rows;
  for (int r = 0; r < game.Height(); ++r) {
    std::string row;
    for (int c = 0; c < game.Width(); ++c) row += static_cast<char>(game.View(c, r));
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> TruthRows(const TGame& game) {
  std::vector<std::string> rows;
  for (int r = 0; r < game.Height(); ++r) {
    std::string row;
    for (int c = 0; c < game.Width(); ++c) row += game.IsMine(c, r) ? '*' : '.';
    rows.push_back(row);
  }
  return rows;
}

int CountMines(const TGame& game) {
  int n = 0;
  for (int r = 0; r < game.Height(); ++r)
    for (int c = 0; c < game.Width(); ++c) n += game.IsMine(c, r) ? 1 : 0;
  return n;
}

// 9 x 9 with mines in the top-left corner and one more: a wide empty area to open.
const std::vector<std::string> kCorner = {
    "**.......", "*........", ".........", ".........", ".........", ".........", ".........", ".......*.", ".........",
};

}  // namespace

TEST(GameConfig, LevelsByNameAndByBoard) {
  const struct {
    const char* Name;
    TLevel Level;
  } names[] = {{"beginner", TLevel::Beginner}, {"intermediate", TLevel::Intermediate}, {"expert", TLevel::Expert}};
  for (const auto& n : names) {
    TLevel level = TLevel::Custom;
    EXPECT_TRUE(LevelFromName(n.Name, level)) << n.Name;
    EXPECT_EQ(level, n.Level) << n.Name;
    const TGameConfig c = TGameConfig::ForLevel(n.Level);
    EXPECT_EQ(LevelOf(c.Width, c.Height, c.Mines), n.Level) << n.Name;
  }
  for (const char* other : {"Expert", "custom", "", "hard"}) {
    TLevel level = TLevel::Beginner;
    EXPECT_FALSE(LevelFromName(other, level)) << other;
    EXPECT_EQ(level, TLevel::Beginner) << other;
  }
  // A board that differs from a level in one count is custom.
  EXPECT_EQ(LevelOf(30, 16, 98), TLevel::Custom);
  EXPECT_EQ(LevelOf(16, 30, 99), TLevel::Custom);
  EXPECT_EQ(LevelOf(16, 16, 10), TLevel::Custom);
}

TEST(GameConfig, LevelsAndCustomClamping) {
  struct Case {
    TGameConfig Config;
    int W, H, M;
  } cases[] = {
      {TGameConfig::ForLevel(TLevel::Beginner), 9, 9, 10}, {TGameConfig::ForLevel(TLevel::Intermediate), 16, 16, 40},
      {TGameConfig::ForLevel(TLevel::Expert), 30, 16, 99}, {TGameConfig::Custom(20, 12, 50), 20, 12, 50},
      {TGameConfig::Custom(5, 100, 3), 9, 24, 10},         {TGameConfig::Custom(40, 2, 1000), 30, 9, 29 * 8},
      {TGameConfig::Custom(9, 9, 64), 9, 9, 64},           {TGameConfig::Custom(9, 9, 65), 9, 9, 64},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Config.Width, c.W);
    EXPECT_EQ(c.Config.Height, c.H);
    EXPECT_EQ(c.Config.Mines, c.M);
    // A game made from an out-of-range configuration clamps it the same way.
    TGameConfig raw = c.Config;
    TGame game(raw, 1);
    EXPECT_EQ(game.Width(), c.W);
    EXPECT_EQ(game.Height(), c.H);
    EXPECT_EQ(CountMines(game), c.M);
  }
  TGameConfig wild;
  wild.Width = 100;
  wild.Height = 1;
  wild.Mines = 0;
  TGame game(wild, 1);
  EXPECT_EQ(game.Width(), 30);
  EXPECT_EQ(game.Height(), 9);
  EXPECT_EQ(game.Mines(), 10);
}

TEST(GameMines, SameSeedSameMinesAndNewGameDrawsAnew) {
  const TGameConfig expert = TGameConfig::ForLevel(TLevel::Expert);
  TGame a(expert, 42), b(expert, 42), c(expert, 43);
  EXPECT_EQ(TruthRows(a), TruthRows(b));
  EXPECT_NE(TruthRows(a), TruthRows(c));
  EXPECT_EQ(CountMines(a), 99);

  // The mines are spread over the board, not bunched at one end.
  std::set<int> rowsWithMines;
  for (int r = 0; r < a.Height(); ++r)
    for (int col = 0; col < a.Width(); ++col)
      if (a.IsMine(col, r)) rowsWithMines.insert(r);
  EXPECT_GE(rowsWithMines.size(), 12u);

  const auto first = TruthRows(a);
  a.Open(0, 0);
  a.NewGame();
  EXPECT_NE(TruthRows(a), first);
  EXPECT_EQ(TruthRows(a), TruthRows(c));  // the next seed
  EXPECT_FALSE(a.Started());
  EXPECT_EQ(a.Status(), TGameStatus::Playing);
  EXPECT_EQ(CountMines(a), 99);
  EXPECT_EQ(ViewRows(a), std::vector<std::string>(16, std::string(30, '#')));
}

TEST(GameMines, LayoutIsKeptAndComesBackWithNewGame) {
  TGame game = TGame::FromLayout(kCorner, true);
  EXPECT_EQ(game.Width(), 9);
  EXPECT_EQ(game.Height(), 9);
  EXPECT_EQ(game.Mines(), 4);
  EXPECT_EQ(TruthRows(game), kCorner);
  game.Open(0, 0);  // moves the mine away
  EXPECT_NE(TruthRows(game), kCorner);
  game.NewGame();
  EXPECT_EQ(TruthRows(game), kCorner);
  EXPECT_EQ(game.MineCounter(), 4);
}

TEST(GameMines, BadLayoutsAreRejected) {
  const std::vector<std::vector<std::string>> bad = {
      {}, {""}, {"..*", ".."}, {"..x"}, {std::string(31, '.')}, std::vector<std::string>(25, "........."),
  };
  for (const auto& rows : bad) EXPECT_THROW(TGame::FromLayout(rows, true), std::invalid_argument);
}

TEST(GameFirstClick, AMineUnderTheFirstClickMovesToTheFirstFreeCell) {
  struct Case {
    std::vector<std::string> Layout;
    int Col, Row;
    std::vector<std::string> Truth;  // after the first click
  } cases[] = {
      // The mine under the click goes to (0, 0), the first free cell.
      {{"..", "..", ".*"}, 1, 2, {"*.", "..", ".."}},
      // The first row is full: the first free cell is the first of the second row.
      {{"***", "...", ".*."}, 1, 2, {"***", "*..", "..."}},
      // The clicked cell itself is never taken as the free cell.
      {{"*.*", "...", "..."}, 0, 0, {".**", "...", "..."}},
  };
  for (const Case& c : cases) {
    TGame game = TGame::FromLayout(c.Layout, true);
    game.Open(c.Col, c.Row);
    EXPECT_EQ(TruthRows(game), c.Truth);
    EXPECT_EQ(game.Status(), TGameStatus::Playing);
    EXPECT_NE(game.View(c.Col, c.Row), cvClosed);
    EXPECT_TRUE(game.Started());
  }
}

TEST(GameFirstClick, OnlyTheFirstClickIsSpared) {
  TGame game = TGame::FromLayout({"*.*", "...", "..."}, true);
  game.Open(1, 2);  // safe, no relocation
  EXPECT_EQ(TruthRows(game), (std::vector<std::string>{"*.*", "...", "..."}));
  game.Open(0, 0);
  EXPECT_EQ(game.Status(), TGameStatus::Lost);
  EXPECT_EQ(game.View(0, 0), cvHitMine);
}

TEST(GameOpen, AnEmptyCellOpensItsWholeArea) {
  TGame game = TGame::FromLayout(kCorner, true);
  game.Open(8, 0);
  // The numbers around the mine at (7, 7) that touch no empty cell stay closed.
  const std::vector<std::string> expected = {
      "##1000000", "#31000000", "110000000", "000000000", "000000000",
      "000000000", "000000111", "0000001##", "0000001##",
  };
  EXPECT_EQ(ViewRows(game), expected);
  EXPECT_EQ(game.OpenedCells(), 81 - 4 - 3);
  EXPECT_EQ(game.Status(), TGameStatus::Playing);
}

TEST(GameOpen, TheAreaStopsAtFlagsAndOpensQuestionMarks) {
  TGame game = TGame::FromLayout(kCorner, true);
  game.CycleMark(5, 5);                        // flag
  game.CycleMark(3, 3), game.CycleMark(3, 3);  // question mark
  game.Open(8, 0);
  EXPECT_EQ(game.View(5, 5), cvFlag);
  EXPECT_EQ(game.View(3, 3), static_cast<TCellView>('0'));
  EXPECT_EQ(game.MineCounter(), 3);
}

TEST(GameOpen, AHugeEmptyBoardOpensWithoutDeepRecursion) {
  std::vector<std::string> rows(24, std::string(30, '.'));
  rows[23][29] = '*';
  TGame game = TGame::FromLayout(rows, true);
  game.Open(0, 0);
  EXPECT_EQ(game.Status(), TGameStatus::Won);
  EXPECT_EQ(game.OpenedCells(), 30 * 24 - 1);
  EXPECT_EQ(game.View(29, 23), cvFlag);
}

TEST(GameMarks, RightButtonCyclesWithAndWithoutQuestionMarks) {
  for (bool marks : {true, false}) {
    TGame game = TGame::FromLayout(kCorner, marks);
    std::string seen;
    for (int i = 0; i < 4; ++i) {
      game.CycleMark(4, 4);
      seen += static_cast<char>(game.View(4, 4));
    }
    EXPECT_EQ(seen, marks ? "F?#F" : "F#F#") << "marks " << marks;
  }
  // Switching marks off mid-game: the flag goes straight back to closed.
  TGame game = TGame::FromLayout(kCorner, true);
  game.CycleMark(4, 4);
  game.SetMarks(false);
  game.CycleMark(4, 4);
  EXPECT_EQ(game.View(4, 4), cvClosed);
}

TEST(GameMarks, MarksDoNotApplyToOpenCellsAndFlagsCannotBeOpened) {
  TGame game = TGame::FromLayout(kCorner, true);
  game.Open(8, 0);
  game.CycleMark(8, 0);
  EXPECT_EQ(game.View(8, 0), static_cast<TCellView>('0'));
  game.CycleMark(0, 0);
  game.Open(0, 0);
  EXPECT_EQ(game.View(0, 0), cvFlag);
  EXPECT_EQ(game.Status(), TGameStatus::Playing);
}

TEST(GameCounters, MineCounterGoesNegativeAndTimerRunsOnlyDuringPlay) {
  TGame game = TGame::FromLayout(kCorner, true);
  for (int c = 0; c < 6; ++c) game.CycleMark(c, 5);
  EXPECT_EQ(game.MineCounter(), -2);
  EXPECT_EQ(game.Flags(), 6);
  game.CycleMark(0, 5);  // flag -> question mark
  EXPECT_EQ(game.MineCounter(), -1);

  game.Tick();
  EXPECT_EQ(game.Seconds(), 0) << "no time before the first opened cell";
  game.Open(8, 0);
  for (int i = 0; i < 1005; ++i) game.Tick();
  EXPECT_EQ(game.Seconds(), 999);

  TGame lost = TGame::FromLayout(kCorner, true);
  lost.Open(8, 0);
  lost.Tick();
  lost.Open(1, 0);
  ASSERT_EQ(lost.Status(), TGameStatus::Lost);
  lost.Tick();
  EXPECT_EQ(lost.Seconds(), 1);
}

TEST(GameChord, ASatisfiedNumberOpensItsOtherNeighbours) {
  // Mines at (0,0) and (2,0); (1,1) shows 2.
  TGame game = TGame::FromLayout({"*.*..", ".....", ".....", "....."}, true);
  game.Open(4, 3);
  ASSERT_EQ(game.View(1, 1), static_cast<TCellView>('2'));
  ASSERT_EQ(game.View(1, 0), cvClosed);
  game.CycleMark(0, 0);
  game.Chord(1, 1);  // one flag for a 2: nothing happens
  EXPECT_EQ(game.View(1, 0), cvClosed);
  game.CycleMark(2, 0);
  game.Chord(1, 1);
  EXPECT_EQ(game.View(1, 0), static_cast<TCellView>('2'));
  EXPECT_EQ(game.Status(), TGameStatus::Won);
  game.Chord(1, 1);  // a finished game ignores chords
  EXPECT_EQ(game.Status(), TGameStatus::Won);
}

TEST(GameChord, AWrongFlagMakesTheChordHitAMine) {
  TGame game = TGame::FromLayout({"*.*..", ".....", ".....", "....."}, true);
  game.Open(4, 3);
  game.CycleMark(0, 0);
  game.CycleMark(1, 0);  // wrong: (1, 0) is safe, (2, 0) is the mine
  game.Chord(1, 1);
  EXPECT_EQ(game.Status(), TGameStatus::Lost);
  EXPECT_EQ(game.View(2, 0), cvHitMine);
  EXPECT_EQ(game.View(1, 0), cvWrongFlag);
  EXPECT_EQ(game.View(0, 0), cvFlag);
}

TEST(GameEnd, ALostBoardShowsTheMinesAndTakesNoMoreInput) {
  TGame game = TGame::FromLayout({"*..*", "....", "...*", "...."}, true);
  game.Open(0, 3);
  game.CycleMark(3, 0);  // a right flag
  game.CycleMark(3, 3);  // a wrong flag: (3, 3) is safe and still closed
  game.Open(3, 2);
  EXPECT_EQ(game.Status(), TGameStatus::Lost);
  const std::vector<std::string> view = ViewRows(game);
  EXPECT_EQ(view[0][0], '*');
  EXPECT_EQ(view[0][3], 'F');
  EXPECT_EQ(view[2][3], 'X');
  EXPECT_EQ(view[3][3], 'W');
  EXPECT_EQ(view[0][1], '#');  // safe closed cells stay closed
  const auto before = ViewRows(game);
  game.Open(2, 0);
  game.CycleMark(2, 0);
  EXPECT_EQ(ViewRows(game), before);
  EXPECT_EQ(game.StateText().substr(0, 12), "status lost\n");
}

TEST(GameEnd, AWonBoardFlagsTheRemainingMines) {
  TGame game = TGame::FromLayout({"*..", "...", "..*"}, true);
  game.CycleMark(2, 2);
  game.CycleMark(2, 2);  // a question mark on a mine
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (!game.IsMine(c, r)) game.Open(c, r);
  EXPECT_EQ(game.Status(), TGameStatus::Won);
  EXPECT_EQ(game.View(0, 0), cvFlag);
  EXPECT_EQ(game.View(2, 2), cvFlag);
  EXPECT_EQ(game.MineCounter(), 0);
}

TEST(GameState, StateTextListsStatusTruthAndView) {
  TGame game = TGame::FromLayout({"*...", "....", "...."}, true);
  game.CycleMark(1, 0);
  game.CycleMark(2, 0), game.CycleMark(2, 0);
  game.Open(3, 2);
  EXPECT_EQ(game.StateText(),
            "status playing\n"
            "size 4 3\n"
            "mines 1\n"
            "truth\n"
            "*...\n"
            "....\n"
            "....\n"
            "view\n"
            "#F00\n"
            "1100\n"
            "0000\n");
}
