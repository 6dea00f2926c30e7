// Encoding and decoding of the vertical extent stored on stretched brackets and signs.
#include "mathtext/layout_cell.h"

#include <algorithm>

namespace qx::mathtext {

namespace {
// Beyond these offsets the code no longer decodes to the same top and bottom, and the value
// would leave the 16 bits of the attribute.
constexpr int highest_top = -29;
constexpr int lowest_bottom = 35;
}  // namespace

int encode_extent(int top, int bottom) {
    top = std::clamp(top, highest_top, 0);
    bottom = std::clamp(bottom, 0, lowest_bottom);
    return 30 * top - 900 * bottom - 1;
}

int extent_below(int attribute) { return attribute / -900; }

int extent_above(int attribute) { return -(attribute % 900) / 30; }

}  // namespace qx::mathtext
