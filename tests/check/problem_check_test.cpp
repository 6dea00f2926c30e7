// The course checker's small rules: what a student types to give a problem's own answer, and
// which course line an algorithm's message names.
#include <gtest/gtest.h>

#include "check/problem_check.h"

namespace qx::check {
namespace {

TEST(TypedAnswer, ThePromptIsTypedOnlyWhenTheAnswerLacksIt) {
    const struct {
        const char* prompt;
        const char* answer;
        const char* typed;
    } cases[] = {
        {"x = ", "3", "x = 3"},
        {"y=", "y={3\\over 4}", "y={3\\over 4}"},
        {"x = ", "x=3", "x=3"},  // blanks aside, the answer already holds the prompt
        {"", "17", "17"},
        {"x = ", "", "x = "},
    };
    for (const auto& c : cases) EXPECT_EQ(typed_answer(c.prompt, c.answer), c.typed) << c.prompt << c.answer;
}

TEST(LineNamedIn, ListingsRunTimeAndMarkupMessages) {
    const struct {
        const char* message;
        int line;
    } cases[] = {
        {"38      x := ;\n----------^ \nunrecognized syntax in algorithm p", 38},
        {"Division by zero (div) in line 12. (In problem four).", 12},
        {"Line 40: Unmatched {: {x", 40},
        {"Out of memory.", 7},
        {"5       b := 2\n--------^ \nunrecognized syntax in algorithm p\n4       a := 1\n--------------^ \n"
         "a ';' is missing at the end of line 4",
         4},
    };
    for (const auto& c : cases) EXPECT_EQ(line_named_in(c.message, 7), c.line) << c.message;
}

}  // namespace
}  // namespace qx::check
