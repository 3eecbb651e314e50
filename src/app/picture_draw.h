// How a picture control turns its bitmap into the pixels it shows: unscaled from the top-left
// corner, or scaled to fill the control; with transparency, every source pixel of the colour of
// the bitmap's lower-left pixel shows the background colour instead. Platform-free.
#pragma once

#include <cstdint>

#include "core/picture.h"

namespace app {

struct TDrawOptions {
  bool Stretch = false;      // scale the bitmap to the target's size
  bool Transparent = false;  // the lower-left pixel's colour lets the background show through
  TColor Background = 0;     // 0x00BBGGRR
};

// Renders source into a target of width x height pixels. Unscaled, the part of the target that
// the bitmap does not cover shows the background. Scaled, each target pixel is the average of
// the source pixels it covers (an area average), transparent ones counting as the background.
TPicture DrawPicture(const TPicture& source, std::int32_t width, std::int32_t height, const TDrawOptions& options);

}  // namespace app
