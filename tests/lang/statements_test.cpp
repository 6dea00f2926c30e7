// Statements at run time: FOR bounds and final values, CASE tables, loops, a second run over
// the values of the first, the store assignment and its preprocessing hook, and the limits on
// string results and assigned texts.
#include <gtest/gtest.h>

#include <string>

#include "lang/run_helper.h"

namespace qx::lang {
namespace {

using testing::ValueCase;

TEST(Statements, RunAsControlFlowSays) {
    const ValueCase cases[] = {
        // FOR evaluates its bounds once and leaves the variable past the final value.
        {'.', "k := 0; for i := 1 to 0 do k := k + 1; text1 := st(i) + ' ' + st(k);", "1 0"},
        {'.', "for i := 1 to 3 do k := k + i; text1 := st(i) + ' ' + st(k);", "4 6"},
        {'.', "for i := 3 downto 1 do k := k + i; text1 := st(i) + ' ' + st(k);", "0 6"},
        {'.', "j := 3; for i := 1 to j do j := j + 1; text1 := st(i) + ' ' + st(j);", "4 6"},
        {'.', "for i := 1 to 10 do i := i + 2; text1 := st(i);", "13"},
        // At the end of the 16-bit range the loop stops instead of wrapping round.
        {'.', "for i := 32766 to 32767 do k := k + 1; text1 := st(i) + ' ' + st(k);", "-32768 2"},
        {'.', "for i := -32767 downto -32767 - 1 do k := k + 1; text1 := st(i) + ' ' + st(k);", "32767 2"},
        {'.', "for i := 1 to 3 do for j := 1 to i do k := k + 1; text1 := st(k);", "6"},
        // WHILE tests first; REPEAT runs its body once before testing.
        {'.', "i := 5; while i < 5 do i := i + 1; text1 := st(i);", "5"},
        {'.', "while i < 100 do i := i * 2 + 1; text1 := st(i);", "127"},
        {'.', "repeat i := i + 1 until true; text1 := st(i);", "1"},
        {'.', "repeat i := i + 3; k := k + 1 until i > 10; text1 := st(i) + ' ' + st(k);", "12 4"},
        // IF and IF-ELSE, the else bound to the nearest if.
        {'.', "if 1 < 2 then if 2 < 1 then text1 := 'a' else text1 := 'b';", "b"},
        {'.', "if 2 < 1 then text1 := 'a' else begin text1 := 'c'; text1 := text1 + 'd' end;", "cd"},
        // CASE with single labels, lists, ranges and ELSE.
        {'.', "for i := 0 to 7 do case i of 1: text1 := text1 + 'a'; 2, 4..6: text1 := text1 + 'b' "
              "else text1 := text1 + '.' end;", ".ab.bbb."},
        {'.', "text1 := 'x'; case 7 of 1: text1 := 'one'; 3..5: text1 := 'some' end;", "x"},
        // A selector outside 0..255 has no label: the ELSE part, or nothing.
        {'.', "i := 300; case i of 44: text1 := 'low byte' else text1 := 'else' end;", "else"},
        {'.', "i := -1; text1 := 'x'; case i of 255: text1 := 'wrapped' end;", "x"},
        // Assignments by type: an integer widens to a real, a char becomes a one-character text.
        {'.', "r := 3; c := 'q'; s := c; str(r, text1); text1 := text1 + s;", "3.000000q"},
        {'.', "cs := ['a'..'c']; cs := cs + 'z'; if ('z' in cs) and ('b' in cs) then text1 := 'ok';", "ok"},
        {'.', "si := [1..3]; sj := si; si := [9]; if (2 in sj) and not (2 in si) then text1 := 'copied';", "copied"},
        {'.', "s := 'abc'; s := s + s; s := s; text1 := s;", "abcabc"},
        // true and false are variables until the next binding.
        {'.', "true := false; if true then text1 := 'set' else text1 := 'changed';", "changed"},
    };
    for (const ValueCase& c : cases) EXPECT_EQ(testing::evaluate(c), c.expected) << c.expression;
}

TEST(Statements, ASecondRunStartsFromTheValuesOfTheFirst) {
    auto ran = testing::run(testing::program("n: integer; s: string;",
                                             "n := n + 1; s := s + st(n); text1 := s; key := key + 10;"));
    ASSERT_EQ(ran->error, "");
    EXPECT_EQ(ran->run_again(), "");
    EXPECT_EQ(ran->text1(), "12");
    EXPECT_EQ(ran->store->key(), 20);
    // The key landed in the block itself, low byte first.
    EXPECT_EQ(ran->store->bytes[store_layout::kKey], 20);
    EXPECT_EQ(ran->store->bytes[store_layout::kKey + 1], 0);
    EXPECT_EQ(ran->interpreter->run.depth, 0);
    EXPECT_TRUE(ran->interpreter->run.string_results.empty());
}

TEST(Statements, StoreAssignmentPassesTheTextThroughThePreprocessor) {
    auto ran = testing::run(testing::program("", "text1 ::= 'a$x$'; text2 := 'a$x$';"));
    ASSERT_EQ(ran->error, "");
    EXPECT_EQ(ran->text1(), "ax");  // the markup preprocessor typesets the formula
    int seen_line = 0;
    ran->interpreter->preprocess_markup = [&](Interpreter&, std::vector<char>& area, int line) {
        seen_line = line;
        EXPECT_GE(area.size(), 4u + 100u);
        for (char& c : area)
            if (c == '$') c = '#';
    };
    EXPECT_EQ(ran->run_again(), "");
    EXPECT_EQ(ran->text1(), "a#x#");
    EXPECT_EQ(ran->store->text(store_layout::kText2), "a$x$");
    EXPECT_EQ(seen_line, 3);
}

TEST(Statements, TextLengthsAndStringResultsHaveTheirLimits) {
    const std::string a998(998, 'a'), a999(999, 'a'), a1000(1000, 'a');
    const std::string too_long = "String too long in line 4. (In problem p).";
    const ValueCase cases[] = {
        {'.', "s := '" + a999 + "'; text1 := st(length(s));", "999"},
        {'.', "s := '" + a1000 + "';", too_long},
        {'.', "s ::= '" + a999 + "'; text1 := st(length(s));", "999"},
        {'.', "s ::= '" + a1000 + "';", too_long},
        // A string result holds at most 998 characters.
        {'.', "s := '" + a998.substr(1) + "' + 'a'; text1 := st(length(s));", "998"},
        {'.', "s := '" + a998 + "' + 'a';", too_long},
        // 999 string results in one run are allowed, the 1000th is not.
        {'.', "for i := 1 to 999 do s := 'a' + 'bc'; text1 := s;", "abc"},
        {'.', "for i := 1 to 1000 do s := 'a' + 'bc';", "Too many stores."},
        // Chars joined in the node itself make no string result.
        {'.', "for i := 1 to 2000 do s := 'a' + 'b'; text1 := s;", "ab"},
    };
    for (const ValueCase& c : cases) EXPECT_EQ(testing::evaluate(c), c.expected) << c.expression.substr(0, 40);
}

TEST(Statements, StringResultsAreReleasedWhenTheRunEnds) {
    auto ran = testing::run(testing::program("i: integer; s: string;", "for i := 1 to 1200 do s := s + 'x';"));
    ASSERT_EQ(ran->error, "String too long in line 4. (In problem p).");
    // The error unwound the run: its results are gone and the next run starts afresh.
    EXPECT_EQ(ran->interpreter->run.depth, 0);
    EXPECT_TRUE(ran->interpreter->run.string_results.empty());
}

}  // namespace
}  // namespace qx::lang
