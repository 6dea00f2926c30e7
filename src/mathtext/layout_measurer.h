// The measuring engine behind text_width, text_ascent, text_depth and measure_matrix. It works
// on half-open ranges [from, end) of one text and remembers every result it has computed, since
// the rules measure the same sub-texts again and again (an exponent after a bracket measures the
// bracket's contents, which may hold further exponents after brackets) and would otherwise take
// exponential time. A Measurer lives for one layout or one measuring call, while the text
// cannot change.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "mathtext/layout_context.h"
#include "mathtext/layout_structures.h"

namespace qx::mathtext {

class Measurer {
public:
    // `text` must already be cut to its math-text length (math_text_view).
    Measurer(MathTextContext& context, std::string_view text) : context_(context), text_(text) {}

    std::string_view text() const { return text_; }
    // The text as it is seen inside a structure that ends at `end`.
    std::string_view view(int end) const;

    // Columns, rows above and rows below the baseline of the codes in [from, end). Each is 0
    // when the range holds a structure without its partner.
    int width(int from, int end);
    int ascent(int from, int end, bool stacked, bool in_radicand);
    int depth(int from, int end, bool stacked);

    // The measurement of the matrix whose 0x81 is at `open`, seen inside [0, end); nothing when
    // it has no 0x82 there, holds another matrix, or has more than 10 rows or columns.
    const MatrixMeasure* matrix(int open, int end);

    // The fraction set small as the whole of the superscript [open, close] of `range` (see
    // find_exponent_fraction); only normal mode sets one, graph labels are small throughout.
    std::optional<FractionParts> small_exponent(std::string_view range, int open, int close) const;

private:
    enum Kind : std::uint64_t {
        kind_width,
        kind_ascent,          // + 1 stacked, + 2 in radicand
        kind_depth = 5,       // + 1 stacked
        kind_depth_parts = 7  // + 1 stacked: depth without the integral row
    };
    static std::uint64_t key(std::uint64_t kind, int from, int end);
    template <typename Compute>
    int remembered(std::uint64_t kind, int from, int end, Compute compute);

    int compute_width(int from, int end);
    int ascent_parts(int from, int end, bool stacked, bool in_radicand);
    int depth_parts(int from, int end, bool stacked);
    int integral_row(int from, int end) const;
    bool measure_cells(MatrixMeasure& measure);

    MathTextContext& context_;
    std::string_view text_;
    std::unordered_map<std::uint64_t, int> results_;
};

}  // namespace qx::mathtext
