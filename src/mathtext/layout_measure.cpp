// Width, ascent and depth of math text. Each structure contributes by its own rule and its
// contents are not scanned again at the outer level, except where a rule counts them as
// ordinary codes (scripts and limits in the width, a radicand in the depth).
#include "mathtext/layout_measure.h"

#include <algorithm>

#include "mathtext/codes.h"
#include "mathtext/layout_measurer.h"
#include "mathtext/layout_structures.h"

namespace qx::mathtext {

namespace {
bool closing_bracket(Code c) { return c == ')' || c == ']' || c == '}'; }

// The end of a range that includes the code at `to`.
int past(int to) { return std::min(to, max_text_codes) + 1; }
}  // namespace

std::string_view Measurer::view(int end) const {
    const int size = static_cast<int>(text_.size());
    return text_.substr(0, static_cast<std::size_t>(std::clamp(end, 0, size)));
}

std::uint64_t Measurer::key(std::uint64_t kind, int from, int end) {
    // Positions stay below 2^20: texts are cut to max_text_codes before measuring.
    return (kind << 40) | (static_cast<std::uint64_t>(from) << 20) | static_cast<std::uint64_t>(end);
}

template <typename Compute>
int Measurer::remembered(std::uint64_t kind, int from, int end, Compute compute) {
    from = std::max(from, 0);
    end = std::clamp(end, 0, static_cast<int>(text_.size()));
    if (from >= end) return 0;
    const std::uint64_t k = key(kind, from, end);
    if (const auto found = results_.find(k); found != results_.end()) return found->second;
    const int value = compute(from, end);
    results_[k] = value;
    return value;
}

int Measurer::width(int from, int end) {
    return remembered(kind_width, from, end, [this](int f, int e) { return compute_width(f, e); });
}

int Measurer::ascent(int from, int end, bool stacked, bool in_radicand) {
    const std::uint64_t kind = kind_ascent + (stacked ? 1 : 0) + (in_radicand ? 2 : 0);
    return remembered(kind, from, end, [=, this](int f, int e) {
        return ascent_parts(f, e, stacked, in_radicand) + integral_row(f, e);
    });
}

int Measurer::depth(int from, int end, bool stacked) {
    const std::uint64_t kind = kind_depth + (stacked ? 1 : 0);
    return remembered(kind, from, end,
                      [=, this](int f, int e) { return depth_parts(f, e, stacked) + integral_row(f, e); });
}

std::optional<FractionParts> Measurer::small_exponent(std::string_view range, int open, int close) const {
    if (context_.mode != DrawMode::normal) return {};
    return find_exponent_fraction(range, open, close);
}

// A tall integral sign reaches one row beyond its limits, above and below.
int Measurer::integral_row(int from, int end) const {
    const std::string_view range = view(end);
    for (int i = from; code_at(range, i) != MT_END; ++i)
        if (code_at(range, i) == MT_INTEGRAL) return 1;
    return 0;
}

int Measurer::compute_width(int from, int end) {
    const std::string_view range = view(end);
    int width_sum = 0;
    for (int i = from; code_at(range, i) != MT_END;) {
        const Code c = code_at(range, i);
        if (is_glyph_code(c)) {
            ++width_sum;
            ++i;
            continue;
        }
        switch (c) {
        case MT_RADICAL: {  // the sign, the radicand and the column of its closing code
            const int close = find_radicand_close(range, i);
            if (close < 0) return 0;
            width_sum += width(i + 2, close) + 2;
            i = close + 1;
            break;
        }
        case MT_FRACTION: {  // the wider part with one column to spare on each side
            const auto parts = find_fraction(range, i);
            if (!parts) return 0;
            width_sum += std::max(width(parts->numerator_open + 1, parts->numerator_close),
                                  width(parts->denominator_open + 1, parts->denominator_close)) + 2;
            i = parts->denominator_close + 1;
            break;
        }
        case MT_MATRIX_OPEN: {
            const MatrixMeasure* measure = matrix(i, end);
            if (!measure) return 0;
            width_sum += measure->total_width;
            i = measure->close + 1;
            break;
        }
        case MT_GRAPHICS: {  // takes no columns; the text beside it continues
            const int close = find_graphic_close(range, i);
            if (close < 0) return width_sum;
            i = close + 1;
            break;
        }
        case MT_SUP:
        case MT_SUB:
        case MT_LIMIT_OPEN: {  // the contents count as ordinary codes
            const int close = c == MT_LIMIT_OPEN ? find_limit_close(range, i) : match_forward(range, i);
            if (close < 0) return 0;
            const std::optional<FractionParts> small = c == MT_SUP ? small_exponent(range, i, close) : std::nullopt;
            width_sum += small ? small_fraction_width(*small) : width(i + 1, close);
            i = close + 1;
            break;
        }
        default:
            ++i;
            break;
        }
    }
    return width_sum;
}

int Measurer::ascent_parts(int from, int end, bool stacked, bool in_radicand) {
    const std::string_view range = view(end);
    int best = 0;
    for (int i = from; code_at(range, i) != MT_END;) {
        const Code c = code_at(range, i);
        int contribution = 0;
        int close = i;
        switch (c) {
        case MT_FRACTION: {
            const auto parts = find_fraction(range, i);
            if (!parts) return 0;
            const int numerator =
                ascent(parts->numerator_open + 1, parts->numerator_close, true, in_radicand);
            contribution = stacked ? numerator + 2 +
                                         ascent(parts->denominator_open + 1,
                                                parts->denominator_close, true, false)
                                   : numerator + 1;
            close = parts->denominator_close;
            break;
        }
        case MT_SUP: {
            close = match_forward(range, i);
            if (close < 0) return 0;
            // A small fraction's numerator stands on the exponent's own row.
            contribution = (small_exponent(range, i, close) ? 0 : ascent(i + 1, close, stacked, in_radicand)) + 1;
            // After a bracket the exponent clears the bracket's contents.
            if (closing_bracket(code_at(range, i - 1))) {
                const int opener = match_backward(range, i - 1);
                if (opener >= 0 && find_partner(range, opener) >= 0)
                    contribution += ascent(opener + 1, i - 1, stacked, in_radicand);
            }
            break;
        }
        case MT_SUB:
            close = match_forward(range, i);
            if (close < 0) return 0;
            if (stacked)
                contribution = depth(i + 1, close, false) + ascent(i + 1, close, true, in_radicand) + 1;
            break;
        case MT_RADICAL:
            close = find_radicand_close(range, i);
            if (close < 0) return 0;
            contribution = ascent(i + 2, close, stacked, true) + (in_radicand ? 1 : 0);
            break;
        case MT_MATRIX_OPEN: {
            const MatrixMeasure* measure = matrix(i, end);
            if (!measure) return 0;
            contribution = measure->ascent;
            close = measure->close;
            break;
        }
        case MT_LIMIT_OPEN:
            close = find_limit_close(range, i);
            if (close < 0) return 0;
            break;
        case MT_GRAPHICS:
            close = find_graphic_close(range, i);
            if (close < 0) return best;
            break;
        default:
            break;
        }
        best = std::max(best, contribution);
        i = close + 1;
    }
    return best;
}

int Measurer::depth_parts(int from, int end, bool stacked) {
    const std::string_view range = view(end);
    int best = 0;
    for (int i = from; code_at(range, i) != MT_END;) {
        const Code c = code_at(range, i);
        int contribution = 0;
        int close = i;
        switch (c) {
        case MT_FRACTION: {
            const auto parts = find_fraction(range, i);
            if (!parts) return 0;
            const int den_from = parts->denominator_open + 1;
            const int den_end = parts->denominator_close;
            contribution = 1 + ascent(den_from, den_end, false, false) + depth(den_from, den_end, true);
            if (stacked)
                contribution += ascent(parts->numerator_open + 1, parts->numerator_close, true, false);
            close = den_end;
            break;
        }
        case MT_SUB:
            close = match_forward(range, i);
            if (close < 0) return 0;
            contribution = depth(i + 1, close, stacked) + 1;
            break;
        case MT_SUP:
            close = match_forward(range, i);
            if (close < 0) return 0;
            break;
        case MT_RADICAL:  // the radicand reaches down as its own codes do
            close = find_radicand_close(range, i);
            if (close < 0) return 0;
            contribution = remembered(kind_depth_parts + (stacked ? 1 : 0), i + 2, close,
                                      [=, this](int f, int e) { return depth_parts(f, e, stacked); });
            break;
        case MT_MATRIX_OPEN: {
            const MatrixMeasure* measure = matrix(i, end);
            if (!measure) return 0;
            contribution = measure->depth;
            close = measure->close;
            break;
        }
        case MT_LIMIT_OPEN:  // the subscript stands two rows below the baseline
            close = find_limit_close(range, i);
            if (close < 0) return 0;
            contribution = ascent(i + 1, close, false, false) + 2;
            break;
        case MT_GRAPHICS:
            close = find_graphic_close(range, i);
            if (close < 0) return best;
            break;
        default:
            break;
        }
        best = std::max(best, contribution);
        i = close + 1;
    }
    return best;
}

int text_width(MathTextContext& context, std::string_view text, int from, int to) {
    Measurer measurer(context, math_text_view(text));
    return measurer.width(from, past(to));
}

int text_ascent(MathTextContext& context, std::string_view text, int from, int to, bool stacked,
                bool in_radicand) {
    Measurer measurer(context, math_text_view(text));
    return measurer.ascent(from, past(to), stacked, in_radicand);
}

int text_depth(MathTextContext& context, std::string_view text, int from, int to, bool stacked) {
    Measurer measurer(context, math_text_view(text));
    return measurer.depth(from, to, stacked);
}

}  // namespace qx::mathtext
