// The math-text subsystem: the encoding of math text, its layout into grid cells and its
// breaking into lines.
#pragma once

#include "mathtext/codes.h"
#include "mathtext/layout.h"
#include "mathtext/layout_cell.h"
#include "mathtext/layout_context.h"
#include "mathtext/layout_graphic.h"
#include "mathtext/layout_matrix.h"
#include "mathtext/layout_measure.h"
#include "mathtext/line_breaking.h"
