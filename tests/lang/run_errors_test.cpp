// Every run-time error with its full message: the line of the failing construct and the
// algorithm's name, or, for exhausted resources, the message alone.
#include <gtest/gtest.h>

#include "lang/run_helper.h"

namespace qx::lang {
namespace {

using testing::ValueCase;

TEST(RunErrors, NameTheLineAndTheAlgorithm) {
    const ValueCase cases[] = {
        {'r', "1 / j", "Division by zero in line 4. (In problem p)."},
        {'r', "1.0 / 1.0e-11", "Division by zero in line 4. (In problem p)."},
        {'r', "1.0 / x", "Division by zero in line 4. (In problem p)."},
        {'i', "7 div j", "Division by zero (div) in line 4. (In problem p)."},
        {'i', "7 mod 0", "Division by zero (mod) in line 4. (In problem p)."},
        {'.', "i := a[0];", "Array index out of range in line 4 (In problem p)."},
        {'.', "a[6] := 1;", "Array index out of range in line 4 (In problem p)."},
        {'.', "m[2, 4] := 1.0;", "Array index out of range in line 4 (In problem p)."},
        {'.', "c := s[1000];", "Array index out of range in line 4 (In problem p)."},
        {'r', "ln(-1)", "ln of a negative number in line 4. (In problem p)."},
        {'r', "sqrt(-0.5)", "square root of a negative number in line 4. (In problem p)."},
    };
    for (const ValueCase& c : cases) EXPECT_EQ(testing::evaluate(c), c.expected) << c.expression;
}

TEST(RunErrors, LineIsThatOfTheFailingConstruct) {
    auto ran = testing::run(
        "procedure quad1;\n"
        "var a, b, c: integer;\n"
        "    d: real;\n"
        "begin\n"
        "  a := 0;\n"
        "  b := 4;\n"
        "  c := 1;\n"
        "  { the discriminant }\n"
        "  d := b * b - 4 * a * c;\n"
        "  if d >= 0 then\n"
        "    begin\n"
        "      d := sqrt(d) / (2 * a);\n"
        "      text1 := 'never'\n"
        "    end\n"
        "end;\n");
    EXPECT_EQ(ran->error, "Division by zero in line 12. (In problem quad1).");
    EXPECT_EQ(ran->text1(), "");
}

}  // namespace
}  // namespace qx::lang
