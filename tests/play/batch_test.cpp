// The clicks of one read's proved moves: the cells that the game surely opens by itself get no
// click, and the board after the clicks is the board after a click on every proved cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board.h"
#include "game/game.h"
#include "play/batch.h"
#include "play/simulate.h"
#include "solver/ascii_board.h"
#include "solver/solver.h"

namespace {

std::string Text(const std::vector<TCellMove>& clicks) {
  std::string text;
  for (const TCellMove& c : clicks)
    text += (c.Open ? "open " : "flag ") + std::to_string(c.Cell.X) + "," + std::to_string(c.Cell.Y) + " ";
  return text;
}

struct TPlanCase {
  const char* Name;
  std::vector<std::string> Board;
  std::vector<TPoint> Opens, Flags;
  bool PlaceFlags;
  const char* Clicks;
};

class PlanBatchCases : public ::testing::TestWithParam<TPlanCase> {};

TEST_P(PlanBatchCases, ClicksOnlyWhatTheGameDoesNotOpenItself) {
  const TPlanCase& c = GetParam();
  EXPECT_EQ(Text(PlanBatch(AsciiBoard(c.Board), c.Opens, c.Flags, c.PlaceFlags)), c.Clicks);
}

// Columns 1 and 2 of a closed 4 x 3 board proved safe, column 3 unknown: the cells of column 1
// show 0, so one click there opens both columns.
const std::vector<std::string> kClosed = {"####", "####", "####"};
const std::vector<TPoint> kLeftTwo = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}};

INSTANTIATE_TEST_SUITE_P(
    Boards, PlanBatchCases,
    ::testing::Values(
        TPlanCase{"OneClickOpensTheArea", kClosed, kLeftTwo, {}, true, "open 1,1 "},
        // A cell that surely shows 0 goes first, wherever it stands in the solver's order.
        TPlanCase{"ZerosFirst", kClosed, {{2, 1}, {2, 2}, {1, 3}, {2, 3}, {1, 1}, {1, 2}}, {}, true, "open 1,3 "},
        // Only one column proved safe: no cell is sure to show 0, each needs its click.
        TPlanCase{"NoSureZero", kClosed, {{1, 1}, {1, 2}, {1, 3}}, {}, true, "open 1,1 open 1,2 open 1,3 "},
        // A question mark is not counted as opened by the game: it gets its own click, and the
        // area goes on through the other cells.
        TPlanCase{"QuestionMarkClicked", {"####", "#?##", "####"}, kLeftTwo, {}, true, "open 1,1 open 2,2 "},
        // Open numbers around a cell count as safe neighbours.
        TPlanCase{"OpenNeighbours", {"00#1", "0#1#", "001#"}, {{2, 2}, {3, 1}}, {}, true, "open 2,2 "},
        TPlanCase{"FlagsLast", {"1#", "1#", "##"}, {{1, 3}}, {{2, 1}}, true, "open 1,3 flag 2,1 "},
        TPlanCase{"NoFlags", {"1#", "1#", "##"}, {{1, 3}}, {{2, 1}}, false, "open 1,3 "}),
    [](const ::testing::TestParamInfo<TPlanCase>& info) { return std::string(info.param.Name); });

// The board as the game's view shows it.
TBoardMap ViewMap(const sapper::TGame& game) {
  std::vector<std::string> rows(game.Height(), std::string(game.Width(), '#'));
  for (int r = 0; r < game.Height(); ++r)
    for (int c = 0; c < game.Width(); ++c) {
      const char v = game.View(c, r);
      rows[r][c] = v >= '0' && v <= '8' ? v : v == sapper::cvFlag ? 'F' : v == sapper::cvClosed ? '#' : '*';
    }
  return AsciiBoard(rows);
}

void Apply(sapper::TGame& game, const TCellMove& move) {
  if (move.Open) game.Open(move.Cell.X - 1, move.Cell.Y - 1);
  else game.CycleMark(move.Cell.X - 1, move.Cell.Y - 1);
}

// On real games, read after read: the planned clicks leave the game exactly as a click on every
// proved cell does, and they are fewer.
TEST(PlanBatch, LeavesTheBoardOfEveryProvedClick) {
  int planned = 0, proved = 0;
  for (const sapper::TLevel level : {sapper::TLevel::Intermediate, sapper::TLevel::Expert}) {
    const sapper::TGameConfig config = sapper::TGameConfig::ForLevel(level);
    for (int g = 0; g < 30; ++g) {
      sapper::TGame all(config, sim::GameSeed(31, g)), batch(config, sim::GameSeed(31, g));
      all.Open(config.Width / 2, config.Height / 2);
      batch.Open(config.Width / 2, config.Height / 2);
      while (all.Status() == sapper::TGameStatus::Playing) {
        const TBoardMap map = ViewMap(all);
        ASSERT_EQ(ViewMap(batch), map) << "game " << g;
        const solver::TDecision d = solver::SolveLogic(map, config.Mines);
        if (d.Moves.empty()) break;
        std::vector<TPoint> opens, flags;
        for (const TCellMove& m : d.Moves) {
          (m.Open ? opens : flags).push_back(m.Cell);
          Apply(all, m);
        }
        const std::vector<TCellMove> clicks = PlanBatch(map, opens, flags, true);
        for (const TCellMove& c : clicks) Apply(batch, c);
        proved += static_cast<int>(d.Moves.size());
        planned += static_cast<int>(clicks.size());
      }
      EXPECT_EQ(ViewMap(batch), ViewMap(all)) << "game " << g;
      EXPECT_EQ(batch.Status(), all.Status()) << "game " << g;
    }
  }
  EXPECT_LT(planned, proved);
}

}  // namespace
