// The formula text routines and the evaluator as the algorithms call them: small programs run
// through the interpreter, with what they leave in text1 (or the message they end with).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/run_helper.h"
#include "platform/random.h"

namespace qx::lang {
namespace {

using testing::ProgramCase;

// The variables every program of this table may use.
const std::string kFormulaDeclarations =
    "i, j, n: integer; r: real; u, e: boolean; s, t: string; si: set of integer; "
    "a: array[1..5] of integer; v: valuetype;";

std::string run_body(const std::string& body) { return testing::run_body(kFormulaDeclarations, body); }

void expect_all(const std::vector<ProgramCase>& cases) {
    for (const ProgramCase& c : cases) EXPECT_EQ(run_body(c.body), c.expected) << c.body;
}

const std::string kHalf = "\x1D\xDB" "1\xDD/\xDB" "2\xDD";

TEST(BuiltinFormulas, NumberRoutinesGiveTheirResults) {
    expect_all({
        {"text1 := st(gcd(0, -4)) + ' ' + st(gcd(12, 18));", "4 6"},
        {"text1 := st(round(2.5)) + ' ' + st(round(-2.5)) + ' ' + st(round(-0.7)) + ' ' + st(round(9));", "3 -2 -1 9"},
        {"si := [3]; text1 := st(rand(si)); si := [5] * [6]; text1 := text1 + ' ' + st(rand(si));", "3 1000"},
        {"text1 := fraction(6, '/', -8) + ' ' + fraction(6, '/', 3) + ' ' + fraction(5, '/', 0) + '.';", "-3/4 2 ."},
        {"text1 := fraction(1, 'x', 2);", kHalf},
        {"text1 := stl(12);", "\x11\x12"},
        {"text1 := convergent(0.75) + ' ' + convergent(-2.0);", "\x1D\xDB" "3\xDD/\xDB" "4\xDD -2"},
        {"text1 := present('The area is 2*3.5 square units');", "The area is 7.000 square units"},
    });
}

TEST(BuiltinFormulas, TextRoutinesChangeTheirTargets) {
    expect_all({
        {"text1 := copy('hello', 1, 3) + copy('hello', 9, 1);", "ell"},
        {"s := 'hello'; insert('XY', s, 5); insert('c', s, 0); insert('Q', s, 99); text1 := s;", "chelloXY"},
        {"s := 'hello'; insert(s, s, 2); text1 := s;", "hehellollo"},
        {"s := 'hello'; delete(s, 1, 2); delete(s, 7, 1); text1 := s;", "hlo"},
        {"s := ' a b '; clean(s); text1 := s;", "ab"},
        {"s := 'banana'; replace('an', 'AN', s); replace('a', 'o', s); text1 := s;", "bANANo"},
        {"text1 := st(match('(a(b)c)', '(', 0)) + ' ' + st(backmatch('(a(b)c)', ')', 6)) + ' ' + "
         "st(match('(a', '(', 0));",
         "6 0 -1"},
        // getvalue: start, end and value of the first number at or after i.
        {"s := 'Cost: 2*3.5 units'; i := 0; getvalue(s, i, j, r); str(r:0:3, t); "
         "text1 := st(i) + ' ' + st(j) + ' ' + t;",
         "6 11 7.000"},
        {"s := '1 and 2'; v.a := 2; getvalue(s, v.a, j, r); str(r:0:1, t); text1 := st(v.a) + ' ' + st(j) + ' ' + t;",
         "6 7 2.0"},
        // A result past 999 codes is refused where it is written.
        {"for i := 1 to 500 do s := s + 'a'; replace('a', 'aa', s);",
         "String too long in line 4. (In problem p)."},
    });
}

TEST(BuiltinFormulas, MakeformulaReadsTheLettersAndTheValuetypeVariable) {
    expect_all({
        {"v.a := 1; v.b := -3; v.c := 0; text1 := makeformula('ax^2+bx+c', ['a', 'b', 'c'], v);",
         "x\x1E" "2\x1F - 3x"},
        {"v.a := 2; v.b := 3; text1 := makeformula('[a]/[b]x', ['a'..'b'], v);", "\x1D\xDB" "2\xDD/\xDB" "3\xDDx"},
        {"v.a := 0; text1 := makeformula('x^a', ['a'], v);", "1"},
        {"v.n := -4; text1 := makeformula('n', ['n'], v);", "-4"},
        {"text1 := makeformula('x^23', [], v);", "x\x1E" "23\x1F"},
    });
}

TEST(BuiltinFormulas, EvaluateReportsTheFlagsAndStripsTheBinding) {
    const std::string show =
        " str(r:0:3, text1); if u then text1 := text1 + ' undefined'; if e then text1 := text1 + ' syntax';";
    expect_all({
        {"s := 'x = 2, y = 3'; r := evaluate('x_y+1', s, u, e);" + show + " text1 := text1 + ' ' + s;",
         "7.000 x=2,y=3"},
        {"r := evaluate('1/0', '', u, e);" + show, "0.000 undefined"},
        {"r := evaluate('2+', '', u, e);" + show, "0.000 syntax"},
        {"r := evaluate('', 'x=1', u, e);" + show, "0.000 syntax"},
        {"r := evaluate('x' + #30 + '2' + #31, 'x=1.5', u, e);" + show, "2.250"},
        {"r := evaluate('x^2', 'x=1.5', u, e);" + show, "0.750"},  // "^" is the division sign
    });
}

TEST(BuiltinFormulas, RandomRoutinesDrawFromTheRunsGenerator) {
    RandomGenerator expected;
    expected.seed(static_cast<uint32_t>(testing::kTestClock) & 0xFFFF);
    const int die = 1 + expected.next() % 6;
    std::vector<int> arranged = {1, 2, 3, 4, 5};
    for (std::size_t k = 0; k < 5; ++k) std::swap(arranged[k], arranged[static_cast<std::size_t>(expected.next() % 5)]);
    std::string text = std::to_string(die) + " ";
    for (int value : arranged) text += std::to_string(value);
    EXPECT_EQ(run_body("text1 := st(randint(6, 1)) + ' '; permute(a, 5); "
                       "for i := 1 to 5 do text1 := text1 + st(a[i]);"),
              text);
    // A count beyond the array arranges the elements it has.
    const std::string sorted = run_body(
        "permute(a, 9); for i := 1 to 5 do for j := 1 to 4 do if a[j] > a[j + 1] then begin n := a[j]; "
        "a[j] := a[j + 1]; a[j + 1] := n; end; for i := 1 to 5 do text1 := text1 + st(a[i]);");
    EXPECT_EQ(sorted, "12345");
}

}  // namespace
}  // namespace qx::lang
