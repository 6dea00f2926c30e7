// The parser's structured elements: superscripts and the degree sign, fractions, radicals,
// absolute-value bars and integrals with their three sections and differential.
#include <string>

#include "expr/formula_parser.h"
#include "expr/formula_text.h"

namespace qx::expr {

using namespace mathtext;

namespace {

constexpr double kDegree = 0.017453292;

bool is_degree_sign(std::string_view text, int pos) {
    return code_at(text, pos + 1) == MT_RING && code_at(text, pos + 2) == MT_SUB;
}

std::string_view between(std::string_view text, int open, int close) {
    return text.substr(static_cast<std::size_t>(open + 1),
                       static_cast<std::size_t>(close - open - 1));
}

// The rows of an integral's argument block: the two row breaks and the block's closer, found
// at the block's own depth so that an integral inside a section keeps its rows to itself.
struct IntegralRows {
    int first_break = -1;
    int second_break = -1;
    int close = -1;
};

IntegralRows integral_rows(std::string_view text, int open) {
    IntegralRows rows;
    int depth = 0;
    for (int i = open; i < static_cast<int>(text.size()); ++i) {
        const Code c = code_at(text, i);
        if (c == MT_MATRIX_OPEN) {
            ++depth;
        } else if (c == MT_MATRIX_CLOSE) {
            if (--depth == 0) {
                rows.close = i;
                return rows;
            }
        } else if (c == MT_LINE_BREAK && depth == 1) {
            if (rows.first_break < 0)
                rows.first_break = i;
            else if (rows.second_break < 0)
                rows.second_break = i;
        }
    }
    return rows;
}

// Where the differential of an integrand row stands: the first "d" (or "D", or the markup's
// differential sign) followed by a letter, outside the argument blocks of integrals inside
// the row, which have differentials of their own. -1 without one.
int differential_in(std::string_view row) {
    int depth = 0;
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        const Code c = code_at(row, i);
        if (c == MT_MATRIX_OPEN) ++depth;
        if (c == MT_MATRIX_CLOSE) --depth;
        if (depth == 0 && (c == 'd' || c == 'D' || c == MT_DIFFERENTIAL) && is_letter(code_at(row, i + 1))) return i;
    }
    return -1;
}

}  // namespace

// 0x1E '`' 0x1F is the degree sign; any other superscript is an exponent on the operand before
// it, so 2x² is 2·(x²) and −x² is −(x²).
int FormulaParser::scan_superscript(std::string_view text, int pos) {
    if (is_degree_sign(text, pos)) {
        reduce_while("*/");
        push_operator(kTimesEntry);
        push_operand(make_numeral(kDegree, pool_));
        operand_last_ = false;
        return pos + 3;
    }
    push_operator(entry_of(NodeKind::power));
    const int close = match_forward(text, pos, MT_SUP);
    if (close < 0) return fail();
    parse_group(between(text, pos, close), kScriptCapacity);
    reduce_one();
    operand_last_ = true;
    return close + 1;
}

// The fraction's two groups and the slash between them are parsed together: (num)/(den).
int FormulaParser::scan_fraction(std::string_view text, int pos) {
    const int close = fraction_close(text, pos);
    if (close < 0) return fail();
    implicit_multiply();
    parse_group(
        text.substr(static_cast<std::size_t>(pos + 1), static_cast<std::size_t>(close - pos)),
        kFractionCapacity);
    operand_last_ = true;
    return close + 1;
}

int FormulaParser::scan_radical(std::string_view text, int pos) {
    const int close = radicand_close(text, pos);
    if (close < 0) return fail();
    implicit_multiply();
    push_operator(entry_of(NodeKind::square_root));
    parse_group(between(text, pos + 1, close), kScriptCapacity);
    reduce_one();
    operand_last_ = true;
    return close + 1;
}

int FormulaParser::scan_bar(std::string_view text, int pos) {
    const int close = closing_bar(text, pos);
    if (close < 0) return fail();
    implicit_multiply();
    push_operator(entry_of(NodeKind::absolute_value));
    parse_group(between(text, pos, close), kScriptCapacity);
    reduce_one();
    operand_last_ = true;
    return close + 1;
}

// 0xBA 0x81 upper 0x0D integrand 0x0D lower 0x82. The differential "dx" (typed, or the
// markup's differential sign before the x) names the variable of integration and is read as
// the factor (1), so a bare dx integrates 1.
int FormulaParser::scan_integral(std::string_view text, int pos) {
    if (code_at(text, pos + 1) != MT_MATRIX_OPEN) return fail();
    const IntegralRows rows = integral_rows(text, pos + 1);
    if (rows.second_break < 0 || rows.close < 0) return fail();

    const std::string_view middle = between(text, rows.first_break, rows.second_break);
    const int differential = differential_in(middle);
    if (differential < 0) return fail();
    const auto d = static_cast<std::size_t>(differential);
    const int variable = letter_slot(code_at(middle, differential + 1));

    std::string integrand(middle.substr(0, d));
    integrand += "(1)";
    integrand += middle.substr(d + 2);
    if (static_cast<int>(integrand.size()) > kIntegrandCapacity) return fail();

    implicit_multiply();
    push_operator(kGroupMark);
    push_operator(kGroupMark);
    parse_section(between(text, pos + 1, rows.first_break));
    if (!error_) parse_section(integrand);
    if (!error_) parse_section(between(text, rows.second_break, rows.close));
    if (error_) return 0;
    operators_[static_cast<std::size_t>(operator_top_)] = entry_of(NodeKind::integral);
    // Integrals inside the sections have recorded their own variables by now.
    integration_variable_ = variable;
    reduce_to_group_mark();
    operand_last_ = true;
    return rows.close + 1;
}

}  // namespace qx::expr
