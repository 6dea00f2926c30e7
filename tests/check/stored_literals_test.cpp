// Finding the assignments of quoted text in an algorithm's source: every branch, the two
// operators, texts joined by "+", comments and doubled quotes.
#include <gtest/gtest.h>

#include "check/stored_literals.h"

namespace qx::check {
namespace {

TEST(StoredLiterals, EveryAssignmentOfQuotedText) {
    const char* algorithm =
        "procedure p;\n"                                                   // line 10
        "var q: paramtype;\n"                                              // 11
        "begin\n"                                                          // 12
        "  if a > 1 then text1 ::= 'It''s $x$' else help := 'raw \\a';\n"  // 13
        "  { message ::= 'in a comment' } text2 ::= 'a' + 'b'#13;\n"       // 14
        "  text3 ::= 'n = ' + st(n);\n"                                    // 15
        "  solution ::=\n"                                                 // 16
        "    'spans'\n"                                                    // 17
        "end;\n";
    const AlgorithmLiterals found = stored_literals(algorithm, 10);
    EXPECT_TRUE(found.declares_parameters);
    const struct {
        // The line of the assigned name, not of its text: `solution` is on 16 although its literal
        // is on 17.
        int line;
        const char* name;
        // True for `::=`, false for `:=`.
        bool markup;
        // False once anything but literals is joined in, as `st(n)` is for text3; `text` is then
        // empty.
        bool whole;
        // The decoded value: `''` becomes one quote, and 'a' + 'b'#13 becomes "ab\r".
        std::string text;
    } expected[] = {
        {13, "text1", true, true, "It's $x$"},
        {13, "help", false, true, "raw \\a"},
        {14, "text2", true, true, "ab\r"},
        {15, "text3", true, false, ""},
        {16, "solution", true, true, "spans"},
    };
    // Must stop the test on a mismatch, since the loop indexes `found.stored` by the expected
    // count. The assignment inside the braces must add no entry.
    ASSERT_EQ(found.stored.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const StoredLiteral& literal = found.stored[i];
        EXPECT_EQ(literal.line, expected[i].line) << i;
        EXPECT_EQ(literal.name, expected[i].name) << i;
        EXPECT_EQ(literal.markup, expected[i].markup) << i;
        EXPECT_EQ(literal.whole, expected[i].whole) << i;
        EXPECT_EQ(literal.text, expected[i].text) << i;
    }
    // Entry 3 is text3, whose literal piece is still kept.
    EXPECT_EQ(found.stored[3].quoted, std::vector<std::string>{"n = "});
    EXPECT_FALSE(stored_literals("procedure p; begin text1 ::= 'x' end;", 1).declares_parameters);
}

}  // namespace
}  // namespace qx::check
