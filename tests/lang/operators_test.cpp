// Operators at run time: 16-bit wrapping, division and its zero tests, "^", logic and shifts,
// comparisons, "in", texts and sets.
#include <gtest/gtest.h>

#include "lang/run_helper.h"

namespace qx::lang {
namespace {

using testing::ValueCase;

// A result that wrapped is noted with the line that made it, for the course check; one that
// fits, and the shifts, which drop bits by design, are not.
TEST(Operators, WrappedResultsAreNotedWithTheirLine) {
    const struct {
        const char* statements;
        int wrap_line;  // 0: nothing wrapped
    } cases[] = {
        {"i := 30000 + 30000;", 4},
        {"i := -32767 - 2;", 4},
        {"i := 200 * 200;", 4},
        {"i := (-32767 - 1) div -1;", 4},
        {"i := -32767 - 1; j := -i;", 4},
        {"i := round(40000.0);", 4},
        {"i := trunc(-40000.5);", 4},
        {"i := sqr(200);", 4},
        {"i := 1;\n  i := 32767 + i;", 5},
        {"i := -32767 - 1; j := 32767 + 0; i := round(32767.4); i := trunc(-32768.9); i := sqr(181);", 0},
        {"i := 1 shl 15; i := not 0; i := round(ln(0.0) * 0.0);", 0},
    };
    for (const auto& c : cases) {
        auto ran = testing::run(testing::program("i, j: integer;", c.statements));
        ASSERT_EQ(ran->error, "") << c.statements;
        const RunState& state = ran->interpreter->run;
        EXPECT_EQ(state.wrapped_results > 0, c.wrap_line != 0) << c.statements;
        EXPECT_EQ(state.first_wrap_line, c.wrap_line) << c.statements;
    }
    // Each run counts afresh.
    auto ran = testing::run(testing::program("i: integer;", "i := 32767 + 1;"));
    ASSERT_EQ(ran->interpreter->run.wrapped_results, 1u);
    ran->program->run();
    EXPECT_EQ(ran->interpreter->run.wrapped_results, 1u);
}

TEST(Operators, GiveTheirValues) {
    const ValueCase cases[] = {
        // Integers wrap at 16 bits.
        {'i', "32767 + 1", "-32768"},
        {'i', "-32768 - 1", "32767"},
        {'i', "200 * 200", "-25536"},
        {'i', "-(-32767 - 1)", "-32768"},
        {'i', "$FFFF", "-1"},
        // div and mod truncate toward zero; the quotient that does not fit wraps.
        {'i', "7 div 2", "3"},
        {'i', "-7 div 2", "-3"},
        {'i', "-7 mod 2", "-1"},
        {'i', "7 mod -2", "1"},
        {'i', "(-32767 - 1) div -1", "-32768"},
        {'i', "(-32767 - 1) mod -1", "0"},
        // Bitwise on integers; shifts take the low byte of the count.
        {'i', "12 and 10", "8"},
        {'i', "12 or 10", "14"},
        {'i', "12 xor 10", "6"},
        {'i', "not 0", "-1"},
        {'i', "1 shl 15", "-32768"},
        {'i', "1 shl 16", "0"},
        {'i', "3 shl 257", "6"},
        {'i', "-16 shr 2", "-4"},
        {'i', "-1 shr 20", "-1"},
        {'i', "16 shr 20", "0"},
        // Reals, "/" and its zero test.
        {'r', "7 / 2", "3.500000"},
        {'r', "1 + 0.5", "1.500000"},
        {'r', "3 * 1.5 - 1", "3.500000"},
        {'r', "-(2.5)", "-2.500000"},
        {'r', "1.0 / 1.0e-9", "1000000000.000000"},
        {'r', "1.0 / 1.0e-10", "10000000000.000000"},
        // "^": integer exponents by repeated multiplication, real ones through exp and ln.
        {'r', "2 ^ 3", "8.000000"},
        {'r', "2 ^ -2", "0.250000"},
        {'r', "0 ^ -1", "0.000000"},
        {'r', "0 ^ 0", "1.000000"},
        {'r', "(-8) ^ (1/3)", "0.000000"},
        {'r', "(-2) ^ 3", "-8.000000"},
        {'r', "2.5 ^ 2.0", "6.250000"},
        // Booleans are 0 or 1.
        {'b', "true xor true", "false"},
        {'b', "true xor false", "true"},
        {'b', "not true", "false"},
        {'b', "(1 < 2) and (2 < 1)", "false"},
        {'b', "(1 < 2) or (2 < 1)", "true"},
        // Comparisons.
        {'b', "1 < 1.5", "true"},
        {'b', "2 >= 2.0", "true"},
        {'b', "-1 > 0", "false"},
        {'b', "1.0 = 1.0", "true"},
        {'b', "3 <> 3", "false"},
        {'b', "'abc' = 'abc'", "true"},
        {'b', "'a' = 'a'", "true"},
        {'b', "'ab' = 'a'", "false"},
        {'b', "'ab' = 'abc'", "false"},
        {'b', "'' = #0", "false"},
        // Sets of char are compared on the codes 0..127 only.
        {'b', "['a'] = ['a', #200]", "true"},
        {'b', "['a'] = ['a', #127]", "false"},
        {'b', "[1..3] + [5] = [1, 2, 3, 5]", "true"},
        {'b', "[1..3] * [2..9] = [2, 3]", "true"},
        {'b', "[1..3] * [2..9] = [2]", "false"},
        {'b', "['a'] + 'b' = ['a'..'b']", "true"},
        {'b', "'b' + ['a'] = ['a'..'b']", "true"},
        {'b', "[1] + 200 = [1]", "true"},
        {'b', "-100 + [1] = [-100, 1]", "true"},
        // "in": the first character of a text, the terminator for an empty one; integers
        // outside -100..100 are never members.
        {'b', "'xyz' in ['x']", "true"},
        {'b', "'' in [#0]", "true"},
        {'b', "#200 in [#200]", "true"},
        {'b', "150 in [1..5]", "false"},
        {'b', "-100 in [-100]", "true"},
        // Texts and chars.
        {'s', "'ab' + 'cd'", "abcd"},
        {'s', "'a' + 'b'", "ab"},
        {'s', "'x' + 'yz'", "xyz"},
        {'s', "'ab' + 'c'", "abc"},
        {'s', "''", ""},
        // A union evaluated again in a loop holds only the members of its new operands.
        {'.', "for i := 1 to 3 do sj := si + i; if sj = [3] then text1 := 'only 3';", "only 3"},
        // Array elements and the characters of string variables.
        {'.', "for i := 1 to 5 do a[i] := i * i; text1 := st(a[1] + a[5]);", "26"},
        {'.', "m[2, 3] := 1.5; m[0, 1] := 2; str(m[2, 3] + m[0, 1], text1);", "3.500000"},
        {'.', "s := 'hello'; s[0] := 'J'; c := s[4]; text1 := s + c;", "Jelloo"},
    };
    for (const ValueCase& c : cases) EXPECT_EQ(testing::evaluate(c), c.expected) << c.expression;
}

TEST(Operators, ThreeDimensionalArraysLayTheFirstIndexFastest) {
    auto ran = testing::run(testing::program(
        "a: array[1..2, 0..2, 5..6] of integer; i, j, k, n: integer;",
        "n := 0; for k := 5 to 6 do for j := 0 to 2 do for i := 1 to 2 do begin a[i, j, k] := n; n := n + 1 end;\n"
        "text1 := st(a[1, 0, 5]) + ' ' + st(a[2, 0, 5]) + ' ' + st(a[1, 1, 5]) + ' ' + st(a[2, 2, 6]);"));
    EXPECT_EQ(ran->error, "");
    EXPECT_EQ(ran->text1(), "0 1 2 11");
}

}  // namespace
}  // namespace qx::lang
