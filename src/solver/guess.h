// The guess stage: when the board proves nothing, the closed cell to open. The endgame search
// decides when few layouts are left; otherwise a forced pair goes first, and then the safest cells
// are scored by looking one opening ahead (and at the opening of a cell an outcome proves, when it
// proves one; the best of them and up to three about as safe as it two openings ahead), a cell
// whose opening can tell nothing left for later, and a cell of a 50/50 that no opening could
// resolve later credited for that. A guess that falls in a region of cells no number links to
// the rest is replaced by the region's best cell, found by the endgame's exact search over the
// region alone.
#pragma once

#include <array>
#include <vector>

#include "solver/constraints.h"
#include "solver/solver.h"

namespace solver {

struct TGuess {
  int Cell = -1;  // map index
  double Safe = 0.0;
  TGuessKind Kind = TGuessKind::Safest;
};

// What opening a closed cell may show, for one number v: the chance that the cell is safe and
// shows v, how many safe cells the board with v written in proves that can still tell something
// (those with an undecided closed neighbour: one whose neighbours are all decided shows a number
// known already), how many closed cells it leaves undecided, and the safety of its safest and of
// its second safest undecided cell (as safe as the safest when two are equally safe; 0 with fewer
// than two undecided cells). With one proved cell, OpenedWorth is what opening that cell is worth:
// the worth of each number it may show (RevealWorth, with the proved cell's own outcomes valued
// by the blend below), weighed by its chance; -1 when not worked out.
struct TReveal {
  double Chance = 0.0;
  int Proved = 0;
  int Undecided = 0;
  double NextSafe = 0.0;
  double SecondSafe = 0.0;
  double OpenedWorth = -1.0;
};

// The share of the second safest cell in the next guess's worth (see RevealWorth).
constexpr double cSECOND_SAFE_SHARE = 0.2;

// What an outcome of a guess is worth, from 0 to 1: the safety of the guess after it, as a blend
// of the safest cell and the second safest (1 - cSECOND_SAFE_SHARE and cSECOND_SAFE_SHARE of
// them), a proved cell (TReveal::Proved) being safe 1. With nothing proved, the safest and the
// second safest undecided cells when there are two or more (0.8 NextSafe + 0.2 SecondSafe), the
// safest alone when there is one: a board whose safest cell stands alone, the others far less
// safe, is worth less than one with several about as safe, since the guess after the next is
// likely to be as poor as the second safest cell. One proved cell: what opening it is worth
// (OpenedWorth) when that was worked out, else 0.8 + 0.2 NextSafe; the proved cell is opened for
// free, and whether what it shows proves more, or leaves only a poor guess, decides the outcome's
// worth. Two or more: 1. An outcome that leaves no closed cell undecided and proves none (every
// closed cell left is a mine) has won the game: 1.
double RevealWorth(const TReveal& outcome);

// The outcomes 0 to 8 of opening the closed cell (col, row) of board, analysed as a (the analysis
// of board). Without lookAhead only the chances are set; with it, an outcome that proves one cell
// has that cell's opening looked at too (OpenedWorth). board is changed only for the time of the
// call.
std::array<TReveal, 9> RevealOutcomes(TBoardMap& board, int totalMines, TFirstClick first, const TAnalysis& a, int col,
                                      int row, bool lookAhead);

// A forced pair: two closed cells A and B with exactly one mine between them (a number whose only
// undecided closed neighbours they are, needing one more mine), whose other neighbours that are
// numbers or undecided closed cells are the same. Swapping A and B then changes nothing that is
// shown or could ever be shown, so no later opening tells them apart: the guess is unavoidable,
// and taking it first can only help, since the number it shows may settle other cells. Returns
// the safer cell (map index) of the first such pair in row order, of two as safe the first in row
// order, or -1. Undecided: closed and neither proved safe nor a mine by a.
int ForcedPairCell(const TBoardConstraints& board, const TAnalysis& a);

// How much a cell's latent 50/50 share (LatentFiftyShares) adds to its look-ahead score. Less
// than the share itself: a 50/50 met later costs the game only if the guesses on the way to it
// have not lost it already, so opening its cell now takes on a little more than the share says.
constexpr double cLATENT_FIFTY_WEIGHT = 0.7;

// Latent 50/50s: two side by side undecided cells whose other neighbours, the three beyond each
// of them, are all mines or off the board are told apart by no number ever shown: with one mine
// between them they are a 50/50 that no opening resolves. So is a 2 x 2 box of undecided cells
// whose four diagonal neighbours are mines or off the board, with its mines on one diagonal. In
// the layouts that make such a 50/50, opening one of its cells now loses no more often than
// meeting the 50/50 later would, so that part of its risk is not extra. For each closed cell
// (map index), the share of the layouts in which such a 50/50 closes with it in it:
// - a pair takes the layouts in which the walls' undecided cells (at most
//   cLATENT_PAIR_OPEN_WALLS of them) and the pair's first cell in row order are mines and its
//   second is safe; that share counts for both cells and for the wall cells that close it, and
//   the pairs a cell is in add up;
// - a box takes the layouts with mines on its top-left to bottom-right diagonal and none on the
//   other; of the boxes a cell is in, the largest share counts, added to its pairs';
// - a wall that is open or proved safe can show a number: no 50/50 there.
// Each share is capped at the cell's chance of being a mine and at its chance of being safe.
// All 0 when the analysis a has no layout count. Costs two analyses per pair that can close and
// four per box; most boards have none. With wanted (a flag per map index), only the 50/50s that
// hold a wanted cell are counted: the other cells' shares may then be short.
std::vector<double> LatentFiftyShares(const TBoardMap& map, int totalMines, TFirstClick first, const TAnalysis& a,
                                      const std::vector<char>* wanted = nullptr);

// The undecided wall cells a latent pair may still need as mines. With two, a pair on the edge
// of the numbers counts before its walls are settled; with three, it came out level.
constexpr int cLATENT_PAIR_OPEN_WALLS = 2;

// The guess on map, analysed as a; Cell -1 when no closed cell is undecided.
TGuess ChooseGuess(const TBoardMap& map, int totalMines, TFirstClick first, const TAnalysis& a);

}  // namespace solver
