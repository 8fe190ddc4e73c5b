#pragma once
// The pixel block the painter fills for a cell, and its inverse: the cell whose
// block holds a pixel. Both come from the same block edges, so a readout always
// names the cell that is painted under the pointer.
#include <cstdint>

#include "engine/context.h"

namespace dorx {

// [left, right) x [top, bottom), y downwards; empty when the cell is narrower
// than a pixel. column counts from the west edge, row from the south edge.
struct PixelBlock {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
};

PixelBlock CellPixelBlock(const MapGeometry& g, int32_t rows, int32_t column, int32_t row);

// CellPixelBlock of the cell asked for last, kept: a drawing run paints five
// layers of each cell one after the other, and the block's four divisions
// cost more than painting one layer.
class CellBlockMemo {
 public:
  // Inline: four of a cell's five calls find the block kept. The same
  // divisions of the same numbers are compared bit for bit, so a NaN
  // geometry is never taken as known.
  PixelBlock Block(const MapGeometry& g, int32_t rows, int32_t column, int32_t row) {
    const bool same = known_ && column == column_ && row == row_ && rows == rows_ &&
                      g.CellsPerPixelX == cells_per_pixel_x_ && g.CellsPerPixelY == cells_per_pixel_y_;
    return same ? block_ : Compute(g, rows, column, row);
  }

 private:
  PixelBlock Compute(const MapGeometry& g, int32_t rows, int32_t column, int32_t row);

  bool known_ = false;
  double cells_per_pixel_x_ = 0;
  double cells_per_pixel_y_ = 0;
  int32_t rows_ = 0;
  int32_t column_ = 0;
  int32_t row_ = 0;
  PixelBlock block_;
};

struct CellIndex {
  int32_t column = 0;  // 0 .. columns - 1 from the west edge
  int32_t row = 0;     // 0 .. rows - 1 from the south edge
};

// The cell whose block holds pixel (x, y); a pixel on or beyond the last edge
// gives the last column or row, one before the first edge the first.
CellIndex CellUnderPixel(const MapGeometry& g, int32_t rows, int32_t columns, int32_t x, int32_t y);

}  // namespace dorx
