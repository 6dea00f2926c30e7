// Finding the codes that delimit each structure of a math text, shared by measuring and
// layout. Every finder looks only inside the given view and answers -1 (or nothing) when the
// structure lacks a partner there.
#pragma once

#include <optional>
#include <string_view>

namespace qx::mathtext {

// 0x1D 0xDB num 0xDD "/" 0xDB den 0xDD; the "/" may be any code but must be there.
struct FractionParts {
    int numerator_open;
    int numerator_close;
    int denominator_open;
    int denominator_close;
};
std::optional<FractionParts> find_fraction(std::string_view text, int pos);

// The fraction that is the whole of the superscript opened at sup_open and closed at
// sup_close, when both its parts are non-empty runs of plain glyphs (64 to the power 2/3):
// such a fraction is set small, as printed mathematics sets it. Nothing otherwise.
std::optional<FractionParts> find_exponent_fraction(std::string_view text, int sup_open, int sup_close);
// The columns a small fraction takes: those of its wider part, one column a glyph.
int small_fraction_width(const FractionParts& parts);

// The 0xFD of the radical 0x40 at pos, whose next code must be 0xFB.
int find_radicand_close(std::string_view text, int pos);
// The next 0x84 after the 0x83 at pos.
int find_limit_close(std::string_view text, int pos);
// The next 0x7F after the 0x7F at pos.
int find_graphic_close(std::string_view text, int pos);
// The 0x82 of the matrix whose 0x81 is at pos: the first 0x82 after it, provided no other
// 0x81 comes first (matrices inside matrices are not part of the format).
int find_matrix_close(std::string_view text, int pos);

}  // namespace qx::mathtext
