// Finders for the delimiting codes of fractions, radicals, limits, graphics and matrices.
#include "mathtext/layout_structures.h"

#include <algorithm>

#include "mathtext/codes.h"

namespace qx::mathtext {

namespace {
int next_code(std::string_view text, int pos, Code wanted) {
    for (int i = pos + 1; code_at(text, i) != MT_END; ++i)
        if (code_at(text, i) == wanted) return i;
    return -1;
}
}  // namespace

std::optional<FractionParts> find_fraction(std::string_view text, int pos) {
    if (code_at(text, pos) != MT_FRACTION || code_at(text, pos + 1) != MT_BOX_OPEN) return {};
    const int numerator_close = match_forward(text, pos + 1);
    if (numerator_close < 0) return {};
    const int denominator_open = numerator_close + 2;
    if (code_at(text, numerator_close + 1) == MT_END || code_at(text, denominator_open) != MT_BOX_OPEN)
        return {};
    const int denominator_close = match_forward(text, denominator_open);
    if (denominator_close < 0) return {};
    return FractionParts{pos + 1, numerator_close, denominator_open, denominator_close};
}

std::optional<FractionParts> find_exponent_fraction(std::string_view text, int sup_open, int sup_close) {
    const std::optional<FractionParts> parts = find_fraction(text, sup_open + 1);
    if (!parts || parts->denominator_close != sup_close - 1) return {};
    const auto plain = [&text](int open, int close) {
        for (int i = open + 1; i < close; ++i)
            if (!is_glyph_code(code_at(text, i))) return false;
        return close > open + 1;
    };
    if (!plain(parts->numerator_open, parts->numerator_close) ||
        !plain(parts->denominator_open, parts->denominator_close))
        return {};
    return parts;
}

int small_fraction_width(const FractionParts& parts) {
    return std::max(parts.numerator_close - parts.numerator_open, parts.denominator_close - parts.denominator_open) - 1;
}

int find_radicand_close(std::string_view text, int pos) {
    if (code_at(text, pos + 1) != MT_RADICAND_OPEN) return -1;
    return match_forward(text, pos + 1);
}

int find_limit_close(std::string_view text, int pos) { return next_code(text, pos, MT_LIMIT_CLOSE); }

int find_graphic_close(std::string_view text, int pos) { return next_code(text, pos, MT_GRAPHICS); }

int find_matrix_close(std::string_view text, int pos) {
    for (int i = pos + 1; code_at(text, i) != MT_END; ++i) {
        if (code_at(text, i) == MT_MATRIX_CLOSE) return i;
        if (code_at(text, i) == MT_MATRIX_OPEN) return -1;
    }
    return -1;
}

}  // namespace qx::mathtext
