// Arithmetic and logical operators. Integers are 16-bit two's complement and wrap modulo 2^16:
// every result is computed in 32 bits, where it cannot overflow, and then cut to 16 bits; a
// result that did not fit is noted in the run state.
#include <cmath>

#include "lang/error_report.h"
#include "lang/execute_handlers.h"
#include "lang/interpreter.h"
#include "lang/values.h"

namespace qx::lang {

namespace {

int16_t wrap(int32_t value) { return static_cast<int16_t>(value); }

// An arithmetic result cut to 16 bits, noted when the cut changed it.
int16_t wrap_noted(Interpreter& in, const Node& node, int32_t value) {
    const int16_t cut = wrap(value);
    if (cut != value) in.run.note_wrap(node.line);
    return cut;
}

int32_t left_integer(const Node& node) { return integer_of(*node.left); }
int32_t right_integer(const Node& node) { return integer_of(*node.right); }

// Divisors whose magnitude is below this count as zero for "/".
constexpr double kSmallestDivisor = 1e-10;

}  // namespace

void execute_add(Interpreter& in, Node& node) {
    switch (node.type) {
        case kTypeInteger: set_integer(node, wrap_noted(in, node, left_integer(node) + right_integer(node))); break;
        case kTypeReal: set_real(node, number_of(*node.left) + number_of(*node.right)); break;
        case kTypeString: concatenate(in, node); break;
        default: unite_sets(in, node); break;
    }
}

void execute_subtract(Interpreter& in, Node& node) {
    if (node.type == kTypeInteger)
        set_integer(node, wrap_noted(in, node, left_integer(node) - right_integer(node)));
    else
        set_real(node, number_of(*node.left) - number_of(*node.right));
}

void execute_multiply(Interpreter& in, Node& node) {
    switch (node.type) {
        case kTypeInteger: set_integer(node, wrap_noted(in, node, left_integer(node) * right_integer(node))); break;
        case kTypeReal: set_real(node, number_of(*node.left) * number_of(*node.right)); break;
        default: intersect_sets(in, node); break;
    }
}

void execute_divide(Interpreter& in, Node& node) {
    const Node& divisor = *node.right;
    bool zero = divisor.type == kTypeInteger ? integer_of(divisor) == 0 : std::fabs(real_of(divisor)) < kSmallestDivisor;
    if (zero) report_run_error(in, RunMessage::DivisionByZero, node.line);
    set_real(node, number_of(*node.left) / number_of(divisor));
}

// "div" and "mod" truncate toward zero, so the remainder has the sign of the dividend. The one
// quotient that does not fit, -32768 div -1, wraps like every other result (to -32768), and
// -32768 mod -1 is 0.
void execute_div(Interpreter& in, Node& node) {
    if (right_integer(node) == 0) report_run_error(in, RunMessage::DivByZero, node.line);
    set_integer(node, wrap_noted(in, node, left_integer(node) / right_integer(node)));
}

void execute_mod(Interpreter& in, Node& node) {
    if (right_integer(node) == 0) report_run_error(in, RunMessage::ModByZero, node.line);
    set_integer(node, wrap(left_integer(node) % right_integer(node)));
}

// On integers bitwise over 16 bits, on booleans logical with the result 0 or 1.
void execute_and(Interpreter&, Node& node) {
    if (node.type == kTypeInteger)
        set_integer(node, wrap(left_integer(node) & right_integer(node)));
    else
        set_truth(node, truth_of(*node.left) && truth_of(*node.right));
}

void execute_or(Interpreter&, Node& node) {
    if (node.type == kTypeInteger)
        set_integer(node, wrap(left_integer(node) | right_integer(node)));
    else
        set_truth(node, truth_of(*node.left) || truth_of(*node.right));
}

void execute_xor(Interpreter&, Node& node) {
    if (node.type == kTypeInteger)
        set_integer(node, wrap(left_integer(node) ^ right_integer(node)));
    else
        set_truth(node, truth_of(*node.left) != truth_of(*node.right));
}

void execute_not(Interpreter&, Node& node) {
    if (node.type == kTypeInteger)
        set_integer(node, wrap(~left_integer(node)));
    else
        set_truth(node, !truth_of(*node.left));
}

// The count is the low byte of the right operand. Counts of 16 or more shift every bit out:
// "shl" gives 0 and the arithmetic "shr" gives the sign, 0 or -1.
void execute_shl(Interpreter&, Node& node) {
    int count = right_integer(node) & 0xFF;
    uint32_t bits = static_cast<uint16_t>(left_integer(node));
    set_integer(node, count >= 16 ? int16_t{0} : static_cast<int16_t>(static_cast<uint16_t>(bits << count)));
}

void execute_shr(Interpreter&, Node& node) {
    int count = right_integer(node) & 0xFF;
    int32_t value = left_integer(node);
    set_integer(node, wrap(count >= 16 ? (value < 0 ? -1 : 0) : value >> count));
}

// Unary minus: -(-32768) wraps to -32768.
void execute_negate(Interpreter& in, Node& node) {
    if (node.type == kTypeInteger)
        set_integer(node, wrap_noted(in, node, -left_integer(node)));
    else
        set_real(node, -real_of(*node.left));
}

// "^" always gives a real. An integer exponent multiplies the base onto 1 that many times (a
// negative one takes the reciprocal, and gives 0 where that would divide by 0); a real exponent
// goes through exp and ln, which need a positive base, and gives 0 otherwise.
void execute_power(Interpreter&, Node& node) {
    double base = number_of(*node.left);
    const Node& exponent = *node.right;
    if (exponent.type != kTypeInteger) {
        double e = real_of(exponent);
        set_real(node, base > 0 ? std::exp(e * std::log(base)) : 0.0);
        return;
    }
    int32_t n = integer_of(exponent);
    int32_t times = n < 0 ? -n : n;
    double product = 1.0;
    for (int32_t i = 0; i < times; ++i) product *= base;
    if (n >= 0)
        set_real(node, product);
    else
        set_real(node, product == 0.0 ? 0.0 : 1.0 / product);
}

}  // namespace qx::lang
