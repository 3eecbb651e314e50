/*
 * Works out by rectangle arithmetic whether an area is covered by others, and puts a visibility
 * result into words. Right and Bottom are exclusive in these tests, so rectangles that merely
 * touch share no pixel. Coverage is found by cutting one piece after another out of what remains
 * of the area; the box around the remainder is what the caller gets back.
 */
#include "visibility.h"

#include <algorithm>

#include "utf8.h"

namespace {

bool Empty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// The parts of r that lie outside cut, at most four, appended to out.
void Subtract(const TRect& r, const TRect& cut, std::vector<TRect>& out) {
  // Without this return, a cut lying wholly below r would give a strip that runs down past r's own
  // bottom.
  if (!RectsIntersect(r, cut)) {
    out.push_back(r);
    return;
  }
  // The side strips span only the rows shared with cut, so the parts never overlap: (0, 0)-(10,
  // 10) less (4, 4)-(6, 6) leaves (0, 0)-(10, 4), (0, 6)-(10, 10), (0, 4)-(4, 6) and (6, 4)-(10,
  // 6).
  const std::int32_t top = std::max(r.Top, cut.Top), bottom = std::min(r.Bottom, cut.Bottom);
  if (cut.Top > r.Top) out.push_back(TRect{r.Left, r.Top, r.Right, cut.Top});
  if (cut.Bottom < r.Bottom) out.push_back(TRect{r.Left, cut.Bottom, r.Right, r.Bottom});
  if (cut.Left > r.Left) out.push_back(TRect{r.Left, top, cut.Left, bottom});
  if (cut.Right < r.Right) out.push_back(TRect{cut.Right, top, r.Right, bottom});
}

std::string RectText(const TRect& r) {
  return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + ", " +
         std::to_string(r.Bottom) + ")";
}

}  // namespace

TClientVisibility InMemoryVisibility(bool isWindow, const TRect& client) {
  TClientVisibility view;
  if (isWindow) view.Client = client;
  else view.State = TVisibility::Hidden;
  return view;
}

bool RectsIntersect(const TRect& a, const TRect& b) {
  if (Empty(a) || Empty(b)) return false;
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool RectCoveredBy(const TRect& area, const std::vector<TRect>& pieces, TRect* outside) {
  std::vector<TRect> left;
  // An empty area must stay out of the list: Subtract hands an empty rectangle back uncut, so it
  // would never count as covered.
  if (!Empty(area)) left.push_back(area);
  std::vector<TRect> next;
  for (const TRect& piece : pieces) {
    if (left.empty()) break;
    next.clear();
    for (const TRect& r : left) Subtract(r, piece, next);
    left.swap(next);
  }
  if (left.empty()) return true;
  // The box can take in covered pixels too: when only the middle of the area is covered, it is the
  // whole area.
  if (outside) *outside = BoundingRect(left);
  return false;
}

TRect BoundingRect(const std::vector<TRect>& rects) {
  if (rects.empty()) return TRect{};
  // Starting from a zero rectangle instead would pull the origin into the box.
  TRect box = rects[0];
  for (const TRect& r : rects) {
    box.Left = std::min(box.Left, r.Left);
    box.Top = std::min(box.Top, r.Top);
    box.Right = std::max(box.Right, r.Right);
    box.Bottom = std::max(box.Bottom, r.Bottom);
  }
  return box;
}

std::string DescribeVisibility(const TClientVisibility& v) {
  const std::string head = "the game window is not entirely visible: ";
  switch (v.State) {
    case TVisibility::Visible: return "";
    case TVisibility::Hidden: return head + "it is minimised or hidden";
    case TVisibility::OffScreen: {
      std::vector<std::string> edges;
      if (v.Outside.Left < v.Screen.Left) edges.push_back("left");
      if (v.Outside.Top < v.Screen.Top) edges.push_back("top");
      if (v.Outside.Right > v.Screen.Right) edges.push_back("right");
      if (v.Outside.Bottom > v.Screen.Bottom) edges.push_back("bottom");
      std::string where;
      // No edge is crossed when the missing part lies in a gap inside the monitors' bounding
      // rectangle, as monitors of unequal height can leave.
      if (edges.empty()) {
        where = "lies partly between the monitors, off the screen " + RectText(v.Screen);
      } else {
        where = "reaches beyond the ";
        for (std::size_t i = 0; i < edges.size(); ++i) {
          // Three edges read "left, top and right".
          if (i > 0) where += i + 1 == edges.size() ? " and " : ", ";
          where += edges[i];
        }
        where += edges.size() == 1 ? " edge" : " edges";
        where += " of the screen " + RectText(v.Screen);
      }
      return head + "its client area " + RectText(v.Client) + " " + where;
    }
    case TVisibility::Covered: {
      std::string who = v.CoverTitle.empty() ? "a window" : "the window \"" + Utf8FromWide(v.CoverTitle) + "\"";
      who += " of class \"" + Utf8FromWide(v.CoverClass) + "\"";
      return head + "its client area " + RectText(v.Client) + " lies under " + who + " at " + RectText(v.Cover);
    }
  }
  return "";
}
