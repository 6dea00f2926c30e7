// makeformula: templates in plain notation typeset with their parameters, as a table of
// template, parameter values and the math text it must give.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "math_text_builder.h"
#include "mathtext/formula_routines.h"
#include "platform/platform.h"

namespace qx::mathtext {
namespace {

using namespace qx::mathtext::testing;

struct Parameter {
    char letter;
    int value;
};

struct MakeCase {
    std::string formula;
    std::vector<Parameter> parameters;
    std::string expected;
};

std::string make(const std::string& formula, const std::vector<Parameter>& parameters) {
    ParameterLetters letters{};
    ParameterValues values{};
    for (const Parameter& p : parameters) {
        letters[static_cast<unsigned char>(p.letter)] = true;
        const char small = p.letter >= 'a' ? p.letter : static_cast<char>(p.letter - 'A' + 'a');
        values[static_cast<std::size_t>(small - 'a')] = static_cast<std::int16_t>(p.value);
    }
    return make_formula(formula, letters, values);
}

TEST(MakeFormula, TypesetsTemplatesWithTheirParameters) {
    const std::string x2 = "x" + sup("2");
    const std::vector<MakeCase> cases = {
        // Signs merge into the values, a coefficient 1 and a zero term go.
        {"ax^2+bx+c", {{'a', 1}, {'b', -3}, {'c', 0}}, x2 + " - 3x"},
        {"ax^2+bx+c", {{'a', -1}, {'b', 0}, {'c', 4}}, "-" + x2 + " + 4"},
        {"ax^2+bx+c", {{'a', 0}, {'b', 2}, {'c', -5}}, "2x - 5"},
        {"x-a", {{'a', -3}}, "x + 3"},
        {"-a+x", {{'a', -3}}, "3 + x"},
        {"ax+by=c", {{'a', 2}, {'b', -1}, {'c', 5}}, "2x - y = 5"},
        {"y=ax+b", {{'a', 0}, {'b', 0}}, "y = 0"},
        {"y=ax+b", {{'a', 0}, {'b', 7}}, "y = 7"},
        {"(x+a)(x-b)", {{'a', 0}, {'b', -2}}, "(x)(x + 2)"},
        // Fractions, roots, bars, products.
        {"[a]/[b]x", {{'a', 2}, {'b', 3}}, frac("2", "3") + "x"},
        {"[1]/[a]x+[b]/[2]", {{'a', 4}, {'b', -1}}, frac("1", "4") + "x + " + frac("-1", "2")},
        {"{a}x", {{'a', 2}}, root("2") + "x"},
        {"|x-a|+1", {{'a', 3}}, "|x - 3| + 1"},
        {"a*x", {{'a', 2}}, "2_x"},
        {"x\xDE" "a", {{'a', 4}}, "x^4"},
        // Exponents: 1 left out, 0 taken with its base, negative and grouped ones kept.
        {"x^a", {{'a', 1}}, "x"},
        {"x^a", {{'a', 0}}, "1"},
        {"x^a", {{'a', -1}}, "x" + sup("-1")},
        {"bx^a", {{'a', 0}, {'b', 5}}, "5"},
        {"(x+a)^b", {{'a', -2}, {'b', 0}}, "1"},
        {"x^(a+1)", {{'a', 2}}, "x" + sup("2 + 1")},
        {"x^n", {}, "x" + sup("n")},
        {"x^23", {}, "x" + sup("23")},
        {"x^", {}, "x"},
        // Plain templates without parameters.
        {"x^2+2x+1", {}, x2 + " + 2x + 1"},
        {"0.1x", {}, "0.1x"},
        {"x!3", {}, "x ! 3"},
        // A bracket that opens no fraction is written as it stands, with what follows it.
        {"x+[y", {}, "x + [y"},
        {"[0,2~)", {}, "[0,2~)"},
        {"[1,2]", {}, "[1,2]"},
        {"(0,1]", {}, "(0,1]"},
        // A right-hand side 0 at the end of a matrix row stays; the differential after a zero
        // term of an integrand stays with the integral.
        {"\x81x+y=0\rx-y=2\x82", {}, "\x81x + y = 0\rx - y = 2\x82"},
        {"\x81x\t0\r0\t1\x82", {}, "\x81x\t0\r0\t1\x82"},
        {"\xBA\x81" "1\rx+0dx\r0\x82", {}, "\xBA\x81" "1\rxdx\r0\x82"},
        // A capital letter shares its small letter's value; which letters are parameters goes by code.
        {"Ax+a", {{'A', 6}}, "6x + a"},
    };
    for (const MakeCase& c : cases) {
        const std::string got = make(c.formula, c.parameters);
        EXPECT_EQ(platform::escape_text(got), platform::escape_text(c.expected)) << c.formula;
    }
}

TEST(MakeFormula, ConvertsThePlainNotationWithItsMarks) {
    const ParameterLetters none{};
    const ParameterValues zero{};
    EXPECT_EQ(convert_plain_formula("|x|-|y", none, zero), "\x02x\x03-\x02y");
    EXPECT_EQ(convert_plain_formula("\x40" "y+\x40\xFB" "2\xFD", none, zero), "\x01y+\x40\xFB" "2\xFD");
    EXPECT_EQ(convert_plain_formula("(x+1", none, zero), "(x+1");
    EXPECT_EQ(convert_plain_formula("[x]/[y", none, zero), "[x]/[y");
    EXPECT_EQ(convert_plain_formula("x--y", none, zero), "x+y");
}

// Templates of random codes from the plain notation, with random parameters: the formatter
// stays within its texts (the sanitized build checks that) and leaves none of its marks.
TEST(MakeFormula, RandomTemplatesLeaveNoMarks) {
    const std::string alphabet = "abxyAB0123456789+-* ()[]{}|^=<!,." "\x40\xFB\xFD\xDE\x1E\x1F\xDB\xDD\x1D";
    std::mt19937 generator(2024);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length_of(0, 60);
    std::uniform_int_distribution<int> value_of(-12, 12);
    for (int round = 0; round < 3000; ++round) {
        std::string formula;
        for (int n = length_of(generator); n > 0; --n) formula += alphabet[pick(generator)];
        std::vector<Parameter> parameters = {{'a', value_of(generator)}, {'b', value_of(generator)}};
        const std::string made = make(formula, parameters);
        EXPECT_EQ(made.find_first_of("\x01\x02\x03"), std::string::npos) << platform::escape_text(formula);
    }
}

}  // namespace
}  // namespace qx::mathtext
