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

// A loop that never ends is stopped once the run has made its budget of passes, with the line
// of the loop's condition; a loop that ends well inside the budget runs to its end.
TEST(RunErrors, RunawayLoopsAreStoppedWithTheirLine) {
    const struct {
        const char* loop;
        const char* expected;
    } cases[] = {
        {"while i >= 0 do i := 1", "The loop in line 5 ran past the step budget of ten million passes. (In problem p)."},
        {"repeat i := 1\n  until i = 0", "The loop in line 6 ran past the step budget of ten million passes. (In problem p)."},
        {"for i := 1 to 2 do i := 0", "The loop in line 5 ran past the step budget of ten million passes. (In problem p)."},
        {"for i := 1 to 30000 do for j := 1 to 300 do k := i", ""},
    };
    for (const auto& c : cases) {
        auto ran = testing::run(std::string("procedure p;\nvar i, j, k: integer;\nbegin\n  i := 0;\n  ") + c.loop +
                                ";\n  text1 := 'done'\nend;\n");
        EXPECT_EQ(ran->error, c.expected) << c.loop;
        EXPECT_EQ(ran->text1(), *c.expected ? "" : "done") << c.loop;
    }
}

// The processor clock is read after so much work (loop passes, and built-in calls weighed
// heavier); a run whose time budget is spent by then stops with the line of the loop or of
// the call, however few passes it made. With no budget at all, the first reading stops it.
TEST(RunErrors, RunsPastTheirTimeBudgetAreStoppedWithTheLine) {
    constexpr int kCallsPerReading = RunState::kWorkPerClockReading / RunState::kBuiltinCallWork;
    std::string calls_before_reading;
    for (int n = 1; n < kCallsPerReading; ++n) calls_before_reading += "i := length(s); ";
    const std::string message = "The algorithm ran past the time budget of five seconds of processor time in line ";
    const struct {
        std::string statements;
        std::string expected;
    } cases[] = {
        {"while i >= 0 do i := 1", message + "5. (In problem p)."},
        {"repeat i := 1\n  until i = 0", message + "6. (In problem p)."},
        {calls_before_reading + "\n  i := length(s)", message + "6. (In problem p)."},
        {calls_before_reading, ""},
    };
    for (const auto& c : cases) {
        auto ran = testing::compile("procedure p;\nvar i: integer; s: string;\nbegin\n  i := 0;\n  " + c.statements +
                                    ";\n  text1 := 'done'\nend;\n");
        ran->interpreter->run.time_budget = 0.0;
        EXPECT_EQ(ran->run_again(), c.expected) << c.statements;
        EXPECT_EQ(ran->text1(), c.expected.empty() ? "done" : "") << c.statements;
    }
}

}  // namespace
}  // namespace qx::lang
