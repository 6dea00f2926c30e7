// Letters in a formula: function names with their arguments (and an exponent written on the
// name, as in sin² x), Euler's number e, and the formula variables.
#include "expr/formula_parser.h"
#include "expr/formula_text.h"
#include "expr/function_names.h"

namespace qx::expr {

using namespace mathtext;

namespace {

constexpr double kEuler = 2.718281828;

}  // namespace

// Every letter that does not start a function name is a variable of its own: xy is x·y and
// pi is p·i. Lower-case e is Euler's number; upper-case E is the variable e.
int FormulaParser::scan_letter(std::string_view text, int pos) {
    const NameMatch name = match_function_name(text, pos);
    if (name.bad_arc) return fail();
    if (name.length > 0) return apply_function(text, pos + name.length, name.kind);
    const Code c = code_at(text, pos);
    implicit_multiply();
    push_operand(c == 'e' ? make_constant(kEuler, pool_) : make_variable(letter_slot(c), pool_));
    operand_last_ = true;
    return pos + 1;
}

// sin x applies sin to its argument; sin² x is (sin x)², the exponent read after the
// function has been applied, and sin⁻¹ x is arcsin x.
int FormulaParser::apply_function(std::string_view text, int pos, NodeKind function) {
    implicit_multiply();
    push_operator(entry_of(function));
    pos = skip_blanks(text, pos);
    if (code_at(text, pos) == MT_SUP) {
        const int close = match_forward(text, pos, MT_SUP);
        if (close < 0) return fail();
        const std::string_view exponent = text.substr(static_cast<std::size_t>(pos + 1),
                                                      static_cast<std::size_t>(close - pos - 1));
        const int end = read_argument(text, close + 1, function);
        if (error_) return 0;
        reduce_one();
        push_operator(entry_of(NodeKind::power));
        parse_group(exponent, kScriptCapacity);
        reduce_one();
        if (!error_) rewrite_inverse_function();
        pos = end;
    } else {
        pos = read_argument(text, pos, function);
        if (error_) return 0;
        reduce_one();
    }
    operand_last_ = true;
    return pos;
}

int FormulaParser::read_argument(std::string_view text, int pos, NodeKind function) {
    const int end = argument_end(text, pos, is_trigonometric(function));
    if (end < 0) return fail();
    parse_group(text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(end - pos)),
                kScriptCapacity);
    return end;
}

}  // namespace qx::expr
