// The stand-in game's picture: the whole client area drawn into colour values (0x00BBGGRR).
// Platform-free. For X columns and Y rows the client area is (16X + 26) x (16Y + 68) pixels and
// the cells start at (12, 55).
#pragma once

#include <vector>

#include "core/picture.h"
#include "game/game.h"
#include "game/input.h"

namespace sapper {

constexpr int cBOARD_LEFT = 12;
constexpr int cBOARD_TOP = 55;

int ClientWidth(int columns);  // 16 * columns + 26
int ClientHeight(int rows);    // 16 * rows + 68

// The face button: a 24 x 24 square at the top centre; its face's yellow lies in column
// ClientWidth / 2.
TRect FaceButtonRect(int columns);  // inclusive bounds

// Draws one 16 x 16 cell with its top-left pixel at (x0, y0); pressed shows a closed cell or a
// question mark held down by the mouse (it looks like an empty open cell).
void DrawCell(TPicture& picture, int x0, int y0, TCellView view, bool pressed);

// Resizes picture to the client area and draws everything: panel, counters, face, bevel, cells.
void DrawGame(const TGame& game, const TPressState& press, TPicture& picture);

// Where after differs from before, two pictures of the same size: one rectangle (inclusive
// bounds) per band of rows that holds a difference, from its leftmost to its rightmost differing
// column. The bands are the panel above the board, each row of cells, and the bevel's rows below
// them, so a click's change comes out as the cells it changed, the counter and the face. Copying
// these rectangles of after over before makes before equal to after. Pictures of different sizes
// give one rectangle: the whole of after.
std::vector<TRect> ChangedAreas(const TPicture& before, const TPicture& after);

}  // namespace sapper
