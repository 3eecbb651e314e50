// THelper: locating the board in the captured client area and its size in cells.
#include "board_reader.h"
#include "prj_class.h"

const TColor cFRAME_COLORS[6] = {board_reader::kFrameColors[0], board_reader::kFrameColors[1],
                                 board_reader::kFrameColors[2], board_reader::kFrameColors[3],
                                 board_reader::kFrameColors[4], board_reader::kFrameColors[5]};

std::int32_t THelper::ScanTop() const { return board_reader::ScanTopOn(*FBMP); }

std::int32_t THelper::ScanLeft(std::int32_t row) const { return board_reader::ScanLeftOn(*FBMP, row); }

std::int32_t THelper::ScanRight(std::int32_t row) const { return board_reader::ScanRightOn(*FBMP, row); }

std::int32_t THelper::ScanBottom(TPoint corner) const { return board_reader::ScanBottomOn(*FBMP, corner); }

TRect THelper::LocateMapRect() const {
  const std::int32_t top = ScanTop();
  if (top == 0) return cEMPTY_RECT;
  const std::int32_t left = ScanLeft(top);
  if (left == 0) return cEMPTY_RECT;
  const std::int32_t right = ScanRight(top);
  if (right == 0) return cEMPTY_RECT;
  const std::int32_t bottom = ScanBottom(TPoint{left, top});
  if (bottom == 0) return cEMPTY_RECT;
  return TRect{left + cBEVEL_WIDTH, top + cBEVEL_WIDTH, right - cBEVEL_WIDTH, bottom - cBEVEL_WIDTH};
}

// Reads the stored rectangle, not a value passed in: the caller stores the rectangle first.
TPoint THelper::CalcMapSize() const { return board_reader::MapSizeOf(FGameMapRect); }
