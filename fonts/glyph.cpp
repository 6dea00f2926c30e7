// Glyph construction and the derivations used to build the fonts.
#include "glyph.h"

#include <algorithm>

#include "platform/errors.h"

namespace qx::fonts {

bool Glyph::blank() const {
    return std::all_of(rows.begin(), rows.end(), [](std::uint8_t row) { return row == 0; });
}

Glyph blank_glyph(int height) {
    return Glyph{std::vector<std::uint8_t>(static_cast<std::size_t>(height), 0)};
}

Glyph glyph_from_art(std::initializer_list<std::string_view> art) {
    return glyph_from_art(std::span<const std::string_view>(art.begin(), art.size()));
}

Glyph glyph_from_art(std::span<const std::string_view> art) {
    Glyph glyph = blank_glyph(static_cast<int>(art.size()));
    int y = 0;
    for (std::string_view line : art) {
        if (line.size() > 8) throw FatalError("A drawn glyph row is wider than 8 pixels.");
        for (std::size_t x = 0; x < line.size(); ++x) {
            if (line[x] == '#') glyph.set(static_cast<int>(x), y);
        }
        ++y;
    }
    return glyph;
}

Glyph placed(const std::vector<std::uint8_t>& source, int height, int top) {
    Glyph glyph = blank_glyph(height);
    for (int y = 0; y < static_cast<int>(source.size()); ++y) {
        const int target = y + top;
        if (target >= 0 && target < height) {
            glyph.rows[static_cast<std::size_t>(target)] = source[static_cast<std::size_t>(y)];
        }
    }
    return glyph;
}

Glyph emboldened(const Glyph& glyph) {
    Glyph bold = glyph;
    for (std::uint8_t& row : bold.rows) row = static_cast<std::uint8_t>(row | (row >> 1));
    return bold;
}

Glyph sheared(const Glyph& glyph, const std::vector<int>& shift) {
    Glyph result = glyph;
    for (int y = 0; y < glyph.height() && y < static_cast<int>(shift.size()); ++y) {
        const unsigned row = glyph.rows[static_cast<std::size_t>(y)];
        const int s = shift[static_cast<std::size_t>(y)];
        result.rows[static_cast<std::size_t>(y)] =
            static_cast<std::uint8_t>(s >= 0 ? (row >> s) : ((row << -s) & 0xFF));
    }
    return result;
}

Glyph flipped_vertically(const Glyph& glyph) {
    Glyph result = glyph;
    std::reverse(result.rows.begin(), result.rows.end());
    return result;
}

Glyph mirrored_about(const Glyph& glyph, int axis) {
    Glyph result = blank_glyph(glyph.height());
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < 8; ++x) {
            if (!glyph.pixel(x, y)) continue;
            const int target = 2 * axis - x;
            if (target < 0 || target > 7) {
                throw FatalError("A mirrored glyph would leave its cell.");
            }
            result.set(target, y);
        }
    }
    return result;
}

Glyph combined(const Glyph& a, const Glyph& b) {
    Glyph result = a;
    for (std::size_t y = 0; y < result.rows.size() && y < b.rows.size(); ++y) {
        result.rows[y] = static_cast<std::uint8_t>(result.rows[y] | b.rows[y]);
    }
    return result;
}

}  // namespace qx::fonts
