// The built-ins the interpreter computes itself, as a table of calls and results, and the
// entries left to other subsystems.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "lang/answer_test.h"
#include "lang/executor.h"
#include "lang/run_helper.h"
#include "lang/values.h"
#include "platform/random.h"

namespace qx::lang {
namespace {

using testing::ValueCase;

TEST(Builtins, GiveTheirResults) {
    const ValueCase cases[] = {
        {'i', "ord('A')", "65"},
        {'i', "ord(#200)", "-56"},
        {'s', "chr(321)", "A"},
        {'i', "length('hello')", "5"},
        {'i', "length('')", "0"},
        {'i', "pos('lo', 'hello')", "3"},
        {'i', "pos('l', 'hello')", "2"},
        {'i', "pos('z', 'hello')", "-1"},
        {'i', "pos('', 'abc')", "0"},
        {'i', "trunc(-2.7)", "-2"},
        {'i', "trunc(9)", "9"},
        {'i', "trunc(70000.5)", "4464"},
        {'i', "round(7)", "7"},
        {'i', "abs(-3)", "3"},
        {'i', "abs(-32767 - 1)", "-32768"},
        {'i', "sqr(-12)", "144"},
        {'i', "sqr(200)", "-25536"},
        {'r', "int(-2.7)", "-2.000000"},
        {'r', "frac(-2.7)", "-0.700000"},
        {'r', "frac(3)", "0.000000"},
        {'r', "abs(-3.0)", "3.000000"},
        {'r', "sqr(1.5)", "2.250000"},
        {'r', "sqrt(0)", "0.000000"},
        {'r', "sqrt(16)", "4.000000"},
        {'r', "pi", "3.141593"},
        {'r', "ln(1)", "0.000000"},
        {'r', "exp(1)", "2.718282"},
        {'r', "sin(pi / 2) + cos(0) + tan(0)", "2.000000"},
        {'r', "4 * arctan(1) + 2 * arcsin(1) - arccos(0)", "4.712389"},
        {'s', "st(-7)", "-7"},
        {'s', "st(32767) + st(-32767 - 1)", "32767-32768"},
        {'i', "length(nl)", "1"},
        {'.', "s := nl; text1 := st(ord(s[0]));", "13"},
        {'.', "s := 'abz' + #200 + '9'; toupper(s); text1 := s;", "ABZ\xC8" "9"},
        // val: the number at the start of the text; code 1 when the value is 0.
        {'.', "val('12abc', i, k); text1 := st(i) + ' ' + st(k);", "12 0"},
        {'.', "val('abc', i, k); text1 := st(i) + ' ' + st(k);", "0 1"},
        {'.', "s := '0'; val(s, i, k); text1 := st(i) + ' ' + st(k);", "0 1"},
        {'.', "val('  -42', i, k); text1 := st(i) + ' ' + st(k);", "-42 0"},
        {'.', "val('70000', i, k); text1 := st(i);", "4464"},
        {'.', "val(' -3.5e2x', r, k); str(r, text1); text1 := text1 + ' ' + st(k);", "-350.000000 0"},
        {'.', "val('.25', r, k); str(r, text1);", "0.250000"},
        // The three forms of str.
        {'.', "str(3.14159:6:2, text1);", "  3.14"},
        {'.', "str(2.5:0:0, text1);", "2"},
        {'.', "str(42:5, text1);", "   42"},
        // A width literal kept modulo 2^16 may be negative: the text is padded on the right.
        {'.', "str(42:65531, text1); text1 := text1 + '|';", "42   |"},
        {'.', "str(2.5:10, text1);", "  2.500000"},
        {'.', "str(2.5, text1);", "2.500000"},
        {'.', "str(-7, text1);", "-7"},
        {'.', "text1 := 'kept'; str('x', text1);", "kept"},
        {'.', "str(1.5:1200:1, text1);", "String too long in line 4. (In problem p)."},
        // separate: the entries between protected regions (0x86 closes one, 0x85 opens the next).
        {'.', "s := 'A'#134'12'#133'B'#134'34'; separate(s, t, text1); text1 := t + '/' + text1;", "12/34"},
        {'.', "s := 'A'#134'1'#13#13#133'B'#134'2'#133'C'#134'3'; separate(s, t, buff1, text1);"
              "text1 := t + '/' + buff1 + '/' + text1;", "1/2/3"},
        {'.', "s := 'A'#134#133'B'#134'34'; separate(s, t, text1); text1 := '[' + t + ']' + text1;", "[]34"},
        {'.', "s := 'xyz'; separate(s, t, text1); text1 := t + '/' + text1;", "yz/yz"},
        {'.', "s := 'A'#134'12'#133'B'#134'34'; separate(s, s, t); text1 := s + '/' + t;", "12/34"},
        // Entries that come out empty: an empty source, a source ending at its protected region.
        {'.', "t := 'x'; separate(s, t); text1 := '[' + t + ']';", "[]"},
        {'.', "s := 'A'#134; t := 'x'; separate(s, text1, t); text1 := '[' + text1 + t + ']';", "[]"},
    };
    for (const ValueCase& c : cases) EXPECT_EQ(testing::evaluate(c), c.expected) << c.expression;
}

TEST(Builtins, RandomDrawsFromTheGeneratorSeededByTheBinding) {
    RandomGenerator expected;
    expected.seed(static_cast<uint32_t>(testing::kTestClock) & 0xFFFF);
    double first = expected.next() / 32767.0;
    double second = expected.next() / 32767.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.6f %.6f", first, second);
    EXPECT_EQ(testing::evaluate({'.', "str(random:0:6, t); str(random:0:6, text1); text1 := t + ' ' + text1;"}),
              text);
}

TEST(Builtins, ACodeWithoutAHandlerEndsTheRunUntilOneIsRegistered) {
    EXPECT_EQ(testing::evaluate({'.', "eject;"}), "The built-in eject is not available yet.");

    auto ran = testing::run(testing::program("i: integer;", "i := gcd(12, 18); text1 := st(i);"));
    EXPECT_EQ(ran->text1(), "6");
    ran->interpreter->builtins.set(100, {});
    EXPECT_EQ(ran->run_again(), "The built-in gcd is not available yet.");
    // Registering a handler wires the built-in in.
    ran->interpreter->builtins.set(100, [](Interpreter&, Node& call) {
        CallArguments arguments = arguments_of(call);
        set_integer(call, static_cast<int16_t>(integer_of(arguments[0]) + integer_of(arguments[1])));
    });
    EXPECT_EQ(ran->run_again(), "");
    EXPECT_EQ(ran->text1(), "30");
}

TEST(Builtins, ACallWithoutItsArgumentsEndsTheRun) {
    EXPECT_EQ(testing::evaluate({'r', "sqrt"}),
              "The built-in sqrt was called without its arguments in line 4. (In problem p).");
}

TEST(Builtins, ExpectChangesNothingUntilAHandlerReadsItsTest) {
    const std::string declarations = "s: string;";
    auto with = testing::run(testing::program(
        declarations, "s := 'x+1';\nexpect(s + '0', 'T'); expect('5', '2');\ntext1 := s;"));
    auto without = testing::run(testing::program(declarations, "s := 'x+1';\n\ntext1 := s;"));
    ASSERT_EQ(with->error, "");
    EXPECT_EQ(with->store->bytes, without->store->bytes);

    std::vector<AnswerTest> tests;
    with->interpreter->builtins.set(BuiltinTable::kExpectCode,
                                    [&tests](Interpreter&, Node& call) { tests.push_back(answer_test_of(call)); });
    EXPECT_EQ(with->run_again(), "");
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].text, "x+10");
    EXPECT_EQ(tests[0].result, 'T');
    EXPECT_EQ(tests[0].line, 5);
    EXPECT_EQ(tests[1].text, "5");
    EXPECT_EQ(tests[1].result, '2');

    for (const char* refused : {"expect('x');", "expect(1, 'T');", "expect('x', 'TT');"})
        EXPECT_NE(testing::run_body(declarations, refused).find("An argument has the wrong data type."),
                  std::string::npos)
            << refused;
    EXPECT_NE(testing::run_body(declarations, "if expect('x', 'T') then text1 := 'a';"), "");
}

}  // namespace
}  // namespace qx::lang
