// THelper: locating the board in the captured client area and its size in cells.
#include "board_reader.h"
#include "prj_class.h"

std::int32_t THelper::ScanTop() const { return board_reader::ScanTopOn(Captured()); }

std::int32_t THelper::ScanLeft(std::int32_t row) const { return board_reader::ScanLeftOn(Captured(), row); }

std::int32_t THelper::ScanRight(std::int32_t row) const { return board_reader::ScanRightOn(Captured(), row); }

std::int32_t THelper::ScanBottom(TPoint corner) const { return board_reader::ScanBottomOn(Captured(), corner); }

// Each scan runs only when the ones before it found something; the rectangle is the bevel's
// inner edge, 3 pixels in from each side found, or the empty rectangle (cEMPTY_RECT) when a scan
// found nothing.
TRect THelper::LocateMapRect() const { return board_reader::LocateMapRectOn(Captured()); }

// Reads the stored rectangle, not a value passed in: the caller stores the rectangle first.
TPoint THelper::CalcMapSize() const { return board_reader::MapSizeOf(FGameMapRect); }
