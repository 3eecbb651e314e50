// Whether the game window's client area shows on the screen in full. A copy of the client area
// holds the game's own pixels only then: where the area lies beyond the screen, or under another
// window, the copy holds whatever the screen shows there (or nothing). The platform answers with
// the windows' positions and z-order; the search plays only on a read of a fully visible window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "types.h"

enum class TVisibility : std::uint8_t {
  Visible,    // the client area lies on the screen and no window lies over any part of it
  Hidden,     // the game window is minimised, hidden or no longer a window
  OffScreen,  // part of the client area lies outside every monitor
  Covered,    // another window lies over part of the client area
};

struct TClientVisibility {
  TVisibility State = TVisibility::Visible;
  TRect Client;             // the client area in screen coordinates
  TRect Screen;             // OffScreen: the bounding rectangle of all monitors
  TRect Outside;            // OffScreen: the bounding rectangle of the client area's part off every monitor
  TRect Cover;              // Covered: the covering window's rectangle on the screen
  std::wstring CoverTitle;  // Covered: the covering window's title (may be empty) and class
  std::wstring CoverClass;
};

// How a window in memory shows: in full, its client area at the screen's origin, while it is a
// window; Hidden when it is none.
TClientVisibility InMemoryVisibility(bool isWindow, const TRect& client);

// True when the rectangles together cover every pixel of area (an empty area is covered). When
// they do not and outside is given, it receives the bounding rectangle of the pixels left over.
bool RectCoveredBy(const TRect& area, const std::vector<TRect>& pieces, TRect* outside = nullptr);

// The smallest rectangle that holds all of them; the empty rectangle for none.
TRect BoundingRect(const std::vector<TRect>& rects);

// Whether two rectangles share a pixel; empty rectangles share none.
bool RectsIntersect(const TRect& a, const TRect& b);

// One line of plain text (UTF-8) that says why the client area is not entirely visible, e.g.
// "the game window is not entirely visible: its client area (1100, 60)-(1604, 380) reaches
// beyond the right edge of the screen (0, 0)-(1280, 1024)"; "" for Visible.
std::string DescribeVisibility(const TClientVisibility& visibility);
