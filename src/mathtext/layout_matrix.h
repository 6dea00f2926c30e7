// Matrices (also the limit blocks of integrals and evaluation bars): measuring the rows and
// columns, and laying the cells out on their baselines and in their columns.
#pragma once

#include <span>
#include <string_view>

#include "mathtext/layout_context.h"

namespace qx::mathtext {

// The measurement of the matrix whose 0x81 is at `open`, kept in the context's cache and valid
// until the cache is discarded. Nothing when the matrix has no 0x82, contains another matrix,
// or has more than 10 rows or 10 columns; such a matrix stops the layout like a structure
// without its partner.
const MatrixMeasure* measure_matrix(MathTextContext& context, std::string_view text, int open);

// Lays the matrix at `open` out from (row, column): the pen's row is the matrix's baseline and
// the column advances by its total width - 1. Returns the index after its 0x82, or -1 when it
// cannot be laid out. Discards the kept measurement.
int layout_matrix(MathTextContext& context, int& row, int& column, std::string_view text, int open,
                  std::span<LayoutCell> cells);

// Forgets the kept matrix measurement; drawing calls this when it ends.
void discard_matrix_measure(MathTextContext& context);

}  // namespace qx::mathtext
