// The scan table of the formula parser and its plain actions: blanks, numerals, the four
// operators, brackets, pi, infinity and the factorial sign.
#include <array>
#include <string>

#include "expr/formula_parser.h"
#include "expr/formula_text.h"
#include "platform/decimal_text.h"

namespace qx::expr {

using namespace mathtext;

namespace {

constexpr double kPi = 3.141592654;
constexpr double kInfinity = 1000000.0;

// Bytes after which a '+' is a sign, not an addition.
constexpr std::string_view kPlusSignAfter = "([{\xDB\xFB\x1E";
// Bytes after which a '-' negates without adding.
constexpr std::string_view kMinusSignAfter = "([{+-*/\xDB\xFB\x1E";

// The nearest byte before pos that is not a blank, or 0 when the text has none.
Code previous_nonblank(std::string_view text, int pos) {
    for (int i = pos - 1; i >= 0; --i) {
        const Code c = code_at(text, i);
        if (!is_blank(c)) return c;
    }
    return MT_END;
}

bool one_of(Code c, std::string_view set) {
    for (char member : set)
        if (static_cast<Code>(member) == c) return true;
    return false;
}

// Standard decimal conversion of digits and points: the longest valid prefix counts, so
// 1.2.3 reads as 1.2 and a lone point as 0.
double decimal_value(std::string_view digits) {
    // Up to the second point, if there is one (a plain loop: numerals are a few digits long).
    std::size_t end = 0;
    for (int points = 0; end < digits.size(); ++end)
        if (digits[end] == '.' && ++points == 2) break;
    const std::string_view prefix = digits.substr(0, end);
    if (const std::optional<double> exact = platform::short_decimal(prefix)) return *exact;
    double value = 0.0;
    platform::read_decimal(prefix.data(), prefix.data() + prefix.size(), value,
                           platform::DecimalForm::fixed);
    return value;
}

}  // namespace

int FormulaParser::scan_blank(std::string_view, int pos) {
    return pos + 1;
}

int FormulaParser::scan_invalid(std::string_view, int) {
    return fail();
}

// Digits, points and thousands commas; a comma must stand between a digit and three more.
int FormulaParser::scan_numeral(std::string_view text, int pos) {
    std::array<char, kNumeralCapacity> digits;
    std::size_t count = 0;
    int i = pos;
    for (;;) {
        const Code c = code_at(text, i);
        if (c == ',') {
            if (!is_digit(code_at(text, i - 1)) || !is_digit(code_at(text, i + 1)) ||
                !is_digit(code_at(text, i + 2)) || !is_digit(code_at(text, i + 3))) {
                return fail();
            }
            ++i;
            continue;
        }
        if (!is_digit(c) && c != '.') break;
        if (count == digits.size()) return fail();
        digits[count++] = static_cast<char>(c);
        ++i;
    }
    if (operand_last_) push_operator(kTimesEntry);
    push_operand(make_numeral(decimal_value(std::string_view(digits.data(), count)), pool_));
    operand_last_ = true;
    return i;
}

int FormulaParser::scan_plus(std::string_view text, int pos) {
    reduce_while("*/+");
    const Code before = previous_nonblank(text, pos);
    if (before != MT_END && !one_of(before, kPlusSignAfter)) push_operator(kPlusEntry);
    operand_last_ = false;
    return pos + 1;
}

// a − b is a + (−1)·b and −b is (−1)·b: the minus binds like a factor.
int FormulaParser::scan_minus(std::string_view text, int pos) {
    const Code before = previous_nonblank(text, pos);
    if (before != MT_END && !one_of(before, kMinusSignAfter)) {
        reduce_while("*/+");
        push_operator(kPlusEntry);
    }
    push_operator(kTimesEntry);
    push_operand(make_numeral(-1.0, pool_));
    operand_last_ = false;
    return pos + 1;
}

// A multiplication or division sign needs something before it in its own (sub-)formula.
bool FormulaParser::lacks_left_operand(std::string_view text, int pos) {
    const Code before = previous_nonblank(text, pos);
    return before == MT_END || one_of(before, kPlusSignAfter);
}

int FormulaParser::scan_times(std::string_view text, int pos) {
    if (lacks_left_operand(text, pos)) return fail();
    reduce_while("*/");
    push_operator(kTimesEntry);
    operand_last_ = false;
    return pos + 1;
}

int FormulaParser::scan_divide(std::string_view text, int pos) {
    if (lacks_left_operand(text, pos)) return fail();
    reduce_while("*/");
    push_operator(kDivideEntry);
    operand_last_ = false;
    return pos + 1;
}

int FormulaParser::scan_open(std::string_view, int pos) {
    implicit_multiply();
    push_operator(kGroupMark);
    operand_last_ = false;
    return pos + 1;
}

// The kinds of brackets are not matched against each other: (x] is accepted.
int FormulaParser::scan_close(std::string_view, int pos) {
    reduce_to_group_mark();
    operand_last_ = true;
    return pos + 1;
}

int FormulaParser::scan_pi(std::string_view, int pos) {
    implicit_multiply();
    push_operand(make_constant(kPi, pool_));
    operand_last_ = true;
    return pos + 1;
}

// The infinity sign stands for a large number; nothing multiplies into it, so 2∞ is refused
// as two operands.
int FormulaParser::scan_infinity(std::string_view, int pos) {
    push_operand(make_numeral(kInfinity, pool_));
    return pos + 1;
}

// The factorial applies at once to the operand before it: 2n! is 2·(n!).
int FormulaParser::scan_factorial(std::string_view, int pos) {
    push_operator(entry_of(NodeKind::factorial));
    operand_last_ = false;
    reduce_one();
    return pos + 1;
}

// One action per byte; every byte not listed is outside the formula language.
const std::array<FormulaParser::Action, 256> FormulaParser::kScanTable = [] {
    std::array<Action, 256> table{};
    table.fill(&FormulaParser::scan_invalid);
    for (Code c : {Code{9}, Code{10}, Code{13}, Code{' '}}) table[c] = &FormulaParser::scan_blank;
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<std::size_t>(c)] = &FormulaParser::scan_numeral;
    table['.'] = &FormulaParser::scan_numeral;
    table['+'] = &FormulaParser::scan_plus;
    table['-'] = &FormulaParser::scan_minus;
    table['*'] = &FormulaParser::scan_times;
    table[MT_CENTRED_DOT] = &FormulaParser::scan_times;
    table['/'] = &FormulaParser::scan_divide;
    table[MT_DIVISION_SIGN] = &FormulaParser::scan_divide;
    for (Code c : {Code{'('}, Code{'['}, Code{'{'}, MT_BOX_OPEN})
        table[c] = &FormulaParser::scan_open;
    for (Code c : {Code{')'}, Code{']'}, Code{'}'}, MT_BOX_CLOSE})
        table[c] = &FormulaParser::scan_close;
    table[MT_FRACTION] = &FormulaParser::scan_fraction;
    table[MT_SUP] = &FormulaParser::scan_superscript;
    table[MT_RADICAL] = &FormulaParser::scan_radical;
    table['|'] = &FormulaParser::scan_bar;
    table[MT_PI] = &FormulaParser::scan_pi;
    table[MT_INFINITY] = &FormulaParser::scan_infinity;
    table[MT_FACTORIAL] = &FormulaParser::scan_factorial;
    table[MT_INTEGRAL] = &FormulaParser::scan_integral;
    for (int c = 'a'; c <= 'z'; ++c) {
        table[static_cast<std::size_t>(c)] = &FormulaParser::scan_letter;
        table[static_cast<std::size_t>(c - 'a' + 'A')] = &FormulaParser::scan_letter;
    }
    return table;
}();

}  // namespace qx::expr
