// The placement of an embedded graphic, read from the header of its plot command text.
#pragma once

#include <string_view>

namespace qx::mathtext {

// The graphic's height H, left edge X and top offset Y in 1/25 of a cell: the numbers after the
// first, second and third commas of the text between the two 0x7F at `open` and `close`. A
// missing number counts as 0; values are cut to 16 bits.
struct GraphicPlacement {
    int height = 0;
    int left = 0;
    int top = 0;
};
GraphicPlacement read_graphic_placement(std::string_view text, int open, int close);

inline constexpr const char* missing_graphic_end_message = "Missing #127 at end of graphics.";

}  // namespace qx::mathtext
