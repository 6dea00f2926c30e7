// Printing an expression tree as math text the way the system writes formulas: 2x² - 3x + 1,
// fractions as fraction structures, exponents as superscripts, functions as name(argument).
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "expr/expr.h"
#include "expr/function_names.h"
#include "mathtext/codes.h"

namespace qx::expr {

using namespace mathtext;

namespace {

constexpr double kCoefficientTolerance = 1e-7;
constexpr double kConstantTolerance = 1e-8;
constexpr double kPi = 3.141592654;
constexpr double kEuler = 2.718281828;

struct FunctionText {
    NodeKind kind;
    std::string_view name;
};

constexpr std::array<FunctionText, 14> kFunctionTexts = {{
    {NodeKind::ln, "ln"},
    {NodeKind::log, "log"},
    {NodeKind::sin, "sin"},
    {NodeKind::cos, "cos"},
    {NodeKind::tan, "tan"},
    {NodeKind::cot, "cot"},
    {NodeKind::sec, "sec"},
    {NodeKind::csc, "csc"},
    {NodeKind::arcsin, "arcsin"},
    {NodeKind::arccos, "arccos"},
    {NodeKind::arctan, "arctan"},
    {NodeKind::arccot, "arccot"},
    {NodeKind::arcsec, "arcsec"},
    {NodeKind::arccsc, "arccsc"},
}};

std::string_view function_name(NodeKind kind) {
    for (const FunctionText& entry : kFunctionTexts) {
        if (entry.kind == kind) return entry.name;
    }
    return {};
}

// Nine decimals, then trailing zeros and a trailing point removed: 2, 0.5, 0.333333333.
std::string number_text(double value) {
    const int length = std::snprintf(nullptr, 0, "%10.9f", value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%10.9f", value);
    text.resize(static_cast<std::size_t>(length));
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first);
    if (text.find('.') != text.npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

bool is_kind(const ExprNode* node, NodeKind kind) {
    return node && node->kind == kind;
}

bool is_sum_or_difference(const ExprNode* node) {
    return is_kind(node, NodeKind::sum) || is_kind(node, NodeKind::difference);
}

bool is_negative_numeral(const ExprNode* node) {
    return is_numeral(node) && number_text(node->value).front() == '-';
}

bool starts_numeric(const std::string& text) {
    return !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.');
}

bool ends_numeric(const std::string& text) {
    return !text.empty() && text.back() >= '0' && text.back() <= '9';
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether letters at the end of the left factor and the start of the right one would spell a
// function name together, as the variables l and n would spell ln.
bool letters_join_into_name(const std::string& left, const std::string& right) {
    if (left.empty() || right.empty() || !is_ascii_letter(left.back()) ||
        !is_ascii_letter(right[0])) {
        return false;
    }
    const std::string joined = left + right.substr(0, 5);
    const int boundary = static_cast<int>(left.size());
    for (int start = boundary - 1; start >= 0 && start >= boundary - 5; --start) {
        if (!is_ascii_letter(joined[static_cast<std::size_t>(start)])) break;
        const NameMatch name = match_function_name(joined, start);
        if (name.bad_arc || start + name.length > boundary) return true;
    }
    return false;
}

// Two factors written side by side must read back as a product: a dot goes between digits
// (2·3²), between a digit and a fraction (2·½, not a mixed number), after a factorial (n!·x)
// and between letters that would spell a function name.
bool needs_dot(const std::string& left, const std::string& right) {
    if (left == "-" || right.empty()) return false;
    if (starts_numeric(right)) return true;
    if (static_cast<Code>(right[0]) == MT_FRACTION && ends_numeric(left)) return true;
    if (!left.empty() && static_cast<Code>(left.back()) == MT_FACTORIAL) return true;
    return letters_join_into_name(left, right);
}

void print_enclosed(const ExprNode& node, std::string& out, PrintFlags flags = {}) {
    out += '(';
    print_formula(node, out, flags);
    out += ')';
}

void print_numeral(const ExprNode& node, std::string& out, PrintFlags flags) {
    if (flags.coefficient && std::fabs(node.value + 1.0) <= kCoefficientTolerance) {
        out += '-';
        return;
    }
    const std::string text = number_text(node.value);
    if (flags.parenthesise && !flags.coefficient && text.front() == '-') {
        out += '(' + text + ')';
    } else {
        out += text;
    }
}

void print_named_value(const ExprNode& node, std::string& out) {
    if (node.variable >= 0) {
        // The variable e is written E: a lower-case e reads back as Euler's number.
        const char letter = static_cast<char>('a' + node.variable);
        out += letter == 'e' ? 'E' : letter;
    } else if (std::fabs(node.value - kPi) <= kConstantTolerance) {
        out += static_cast<char>(MT_PI);
    } else if (std::fabs(node.value - kEuler) <= kConstantTolerance) {
        out += 'e';
    } else {
        out += number_text(node.value);
    }
}

void print_sum(const ExprNode& node, std::string& out, PrintFlags flags, std::string_view sign) {
    if (flags.parenthesise) out += '(';
    print_formula(*node.left, out);
    out += sign;
    // a - (b + c) keeps its parentheses; a + (b + c) reads the same without them.
    if (node.kind == NodeKind::difference && is_sum_or_difference(node.right.get())) {
        print_enclosed(*node.right, out);
    } else {
        print_formula(*node.right, out);
    }
    if (flags.parenthesise) out += ')';
}

// 2x, 3(x + 1), (x + 1)(x - 1), -x; a numeral on the right follows a multiplication dot.
void print_product(const ExprNode& node, std::string& out) {
    std::string left;
    print_formula(*node.left, left, {.parenthesise = true, .coefficient = true});
    out += left;
    std::string right;
    if (is_numeral(node.right.get()) && !is_negative_numeral(node.right.get())) {
        print_formula(*node.right, right);
    } else {
        print_formula(*node.right, right, {.parenthesise = true});
        // A factor that would read as a subtraction gets its own parentheses: x(-y).
        if (!right.empty() && right[0] == '-') right = '(' + right + ')';
    }
    if (needs_dot(left, right)) out += static_cast<char>(MT_CENTRED_DOT);
    out += right;
}

// Inside an exponent a fraction is written on one line, so its parts keep their grouping
// with parentheses: (a + b)/2, 1/(2x).
void print_inline_quotient(const ExprNode& node, std::string& out, bool negate_numerator) {
    if (negate_numerator) {
        out += '-' + number_text(-node.left->value);
    } else if (is_sum_or_difference(node.left.get())) {
        print_enclosed(*node.left, out);
    } else {
        print_formula(*node.left, out);
    }
    out += '/';
    const ExprNode* denominator = node.right.get();
    if (is_sum_or_difference(denominator) || is_kind(denominator, NodeKind::product) ||
        is_kind(denominator, NodeKind::quotient) || is_negative_numeral(denominator)) {
        print_enclosed(*denominator, out);
    } else {
        print_formula(*denominator, out);
    }
}

// A negative numeral numerator is written as a leading "-": -3/4 is "-" and the fraction 3/4.
void print_quotient(const ExprNode& node, std::string& out, PrintFlags flags) {
    const bool negative_numerator = is_negative_numeral(node.left.get());
    if (flags.in_exponent) {
        print_inline_quotient(node, out, negative_numerator);
        return;
    }
    if (negative_numerator) out += '-';
    out += static_cast<char>(MT_FRACTION);
    out += static_cast<char>(MT_BOX_OPEN);
    if (negative_numerator)
        out += number_text(-node.left->value);
    else
        print_formula(*node.left, out);
    out += static_cast<char>(MT_BOX_CLOSE);
    out += '/';
    out += static_cast<char>(MT_BOX_OPEN);
    print_formula(*node.right, out);
    out += static_cast<char>(MT_BOX_CLOSE);
}

void print_superscript(const ExprNode& exponent, std::string& out) {
    out += static_cast<char>(MT_SUP);
    print_formula(exponent, out, {.in_exponent = true});
    out += static_cast<char>(MT_SUB);
}

// A base that would not read as one operand under its exponent is enclosed: (x + 1)², (2x)²,
// (-2)², (x²)³, (½)².
bool base_needs_parentheses(const ExprNode& base) {
    switch (base.kind) {
        case NodeKind::sum:
        case NodeKind::difference:
        case NodeKind::product:
        case NodeKind::quotient:
        case NodeKind::power:
        case NodeKind::exp:
        case NodeKind::factorial: return true;
        case NodeKind::numeral: return is_negative_numeral(&base);
        default: return false;
    }
}

// The exponent -1: a numeral, or the product of the numerals -1 and 1 that the parser makes
// of a written -1 before simplification.
bool is_minus_one(const ExprNode& exponent) {
    if (is_numeral(&exponent)) return std::fabs(exponent.value + 1.0) <= kCoefficientTolerance;
    return exponent.kind == NodeKind::product && is_numeral(exponent.left.get()) && is_numeral(exponent.right.get()) &&
           std::fabs(exponent.left->value * exponent.right->value + 1.0) <= kCoefficientTolerance;
}

// The reciprocal of a trigonometric function is written as a fraction: sin⁻¹ denotes arcsin.
bool is_trigonometric_reciprocal(const ExprNode& node) {
    return is_trigonometric(node.left->kind) && is_minus_one(*node.right);
}

void print_reciprocal(const ExprNode& base, std::string& out, PrintFlags flags) {
    if (flags.in_exponent) {
        out += "1/";
        print_formula(base, out);
        return;
    }
    out += static_cast<char>(MT_FRACTION);
    out += static_cast<char>(MT_BOX_OPEN);
    out += '1';
    out += static_cast<char>(MT_BOX_CLOSE);
    out += '/';
    out += static_cast<char>(MT_BOX_OPEN);
    print_formula(base, out);
    out += static_cast<char>(MT_BOX_CLOSE);
}

// The exponent of a function stands between its name and its argument: sin² (x).
void print_power(const ExprNode& node, std::string& out, PrintFlags flags) {
    const ExprNode& base = *node.left;
    if (is_trigonometric_reciprocal(node)) return print_reciprocal(base, out, flags);
    if (is_named_function(base.kind)) {
        out += function_name(base.kind);
        print_superscript(*node.right, out);
        print_enclosed(*base.left, out);
        return;
    }
    if (base_needs_parentheses(base))
        print_enclosed(base, out);
    else
        print_formula(base, out);
    print_superscript(*node.right, out);
}

void print_factorial(const ExprNode& node, std::string& out) {
    const ExprNode& operand = *node.left;
    const bool plain = is_kind(&operand, NodeKind::named_value) ||
                       (is_numeral(&operand) && !is_negative_numeral(&operand));
    if (plain)
        print_formula(operand, out);
    else
        print_enclosed(operand, out);
    out += static_cast<char>(MT_FACTORIAL);
}

// A bar inside the bars would close the outer pair when read back, so an inner absolute
// value is put in parentheses: |x - (|y|)|.
void print_absolute_value(const ExprNode& node, std::string& out) {
    std::string operand;
    print_formula(*node.left, operand);
    if (operand.find('|') != operand.npos) operand = '(' + operand + ')';
    out += '|' + operand + '|';
}

// 0xBA 0x81 upper 0x0D integrand dx 0x0D lower 0x82, the form the parser reads. The parser
// reads the differential as a factor (1), so an integrand that is a sum or ends in a
// factorial is enclosed: (x + 1) dx, (n!) dx.
void print_integral(const ExprNode& node, std::string& out) {
    const ExprNode& limits = *node.right;
    out += static_cast<char>(MT_INTEGRAL);
    out += static_cast<char>(MT_MATRIX_OPEN);
    print_formula(*limits.right, out);
    out += static_cast<char>(MT_LINE_BREAK);
    std::string integrand;
    print_formula(*node.left, integrand);
    if (is_sum_or_difference(node.left.get()) ||
        (!integrand.empty() && static_cast<Code>(integrand.back()) == MT_FACTORIAL)) {
        integrand = '(' + integrand + ')';
    }
    out += integrand;
    out += " d";
    out += static_cast<char>('a' + static_cast<int>(limits.value) % kVariableCount);
    out += static_cast<char>(MT_LINE_BREAK);
    print_formula(*limits.left, out);
    out += static_cast<char>(MT_MATRIX_CLOSE);
}

}  // namespace

void print_formula(const ExprNode& node, std::string& out, PrintFlags flags) {
    switch (node.kind) {
        case NodeKind::numeral: return print_numeral(node, out, flags);
        case NodeKind::named_value: return print_named_value(node, out);
        case NodeKind::sum: return print_sum(node, out, flags, " + ");
        case NodeKind::difference: return print_sum(node, out, flags, " - ");
        case NodeKind::product: return print_product(node, out);
        case NodeKind::quotient: return print_quotient(node, out, flags);
        case NodeKind::absolute_value: return print_absolute_value(node, out);
        case NodeKind::square_root:
            out += static_cast<char>(MT_RADICAL);
            out += static_cast<char>(MT_RADICAND_OPEN);
            print_formula(*node.left, out);
            out += static_cast<char>(MT_RADICAND_CLOSE);
            return;
        case NodeKind::exp:
            out += 'e';
            out += static_cast<char>(MT_SUP);
            print_formula(*node.left, out);
            out += static_cast<char>(MT_SUB);
            return;
        case NodeKind::power: return print_power(node, out, flags);
        case NodeKind::factorial: return print_factorial(node, out);
        case NodeKind::integral: return print_integral(node, out);
        case NodeKind::limits: return;
        default:
            out += function_name(node.kind);
            print_enclosed(*node.left, out);
            return;
    }
}

}  // namespace qx::expr
