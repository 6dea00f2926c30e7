// Code classes and the three partner-matching rules of math text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math_text_builder.h"

namespace qx::mathtext {
namespace {

using namespace qx::mathtext::testing;

TEST(Codes, ClassifiesTheCharacterSet) {
    struct Expect {
        int code;
        CodeClass kind;
    };
    for (const Expect e : std::vector<Expect>{
             {0x00, CodeClass::end},        {0x10, CodeClass::glyph},      {0x19, CodeClass::glyph},
             {0x1C, CodeClass::glyph},      {0x20, CodeClass::glyph},      {0x3F, CodeClass::glyph},
             {0x40, CodeClass::control},    {0x41, CodeClass::glyph},      {0x7E, CodeClass::glyph},
             {0x7F, CodeClass::control},    {0xA2, CodeClass::glyph},      {0xA4, CodeClass::glyph},
             {0xBA, CodeClass::glyph},      {0xBB, CodeClass::glyph},      {0xD2, CodeClass::glyph},
             {0xE1, CodeClass::glyph},      {0xF4, CodeClass::glyph},      {0xFF, CodeClass::glyph},
             {0x09, CodeClass::control},    {0x1D, CodeClass::control},    {0xDB, CodeClass::control},
             {0xFD, CodeClass::control},    {0x8C, CodeClass::control},    {0x01, CodeClass::zero_width},
             {0x0B, CodeClass::zero_width}, {0x1A, CodeClass::zero_width}, {0x8B, CodeClass::zero_width},
             {0xA0, CodeClass::zero_width}, {0xA5, CodeClass::zero_width}, {0xB9, CodeClass::zero_width},
             {0xBC, CodeClass::zero_width}, {0xD1, CodeClass::zero_width}, {0xE0, CodeClass::zero_width},
             {0xF5, CodeClass::zero_width}, {0xFE, CodeClass::zero_width}}) {
        SCOPED_TRACE(e.code);
        EXPECT_EQ(classify_code(static_cast<Code>(e.code)), e.kind);
    }
    for (const char c : std::string(" !&+,-<=>?")) EXPECT_TRUE(is_break_code(static_cast<Code>(c))) << c;
    for (const char c : std::string("a1*/()")) EXPECT_FALSE(is_break_code(static_cast<Code>(c))) << c;
    EXPECT_FALSE(is_operator_code(' '));
}

struct MatchCase {
    const char* name;
    std::string text;
    int pos;
    int forward;   // match_forward (or match_backward for a closer)
    int partner;   // find_partner
};

TEST(Codes, MatchingRulesDifferAsLayoutNeedsThem) {
    const std::vector<MatchCase> cases = {
        {"nested round brackets", "(a(b)c)", 0, 6, 6},
        // Pair matching ignores other codes; bracket matching counts every bracket and
        // structure code, and "(" may close at "]".
        {"crossed brackets", "([)])", 0, 2, 3},
        {"bracket around an exponent opener", "(" + code(MT_SUP) + ")" + code(MT_SUB) + ")", 0, 2, -1},
        {"round closed by square", "(a]", 0, -1, 2},
        {"brace only closes at a brace", "{a)", 0, -1, -1},
        // A subscript directly inside a superscript ends it at the inner opener.
        {"subscript inside a superscript", code(MT_SUP) + "a" + code(MT_SUB) + "b" + code(MT_SUP) + code(MT_SUB),
         0, 2, 2},
        // Structure matching counts 0xDD too, so after a stray one the 0x82 is too deep.
        {"matrix holding a stray box end", code(MT_MATRIX_OPEN) + code(MT_BOX_CLOSE) + code(MT_MATRIX_CLOSE),
         0, 2, -1},
        // Structure matching ignores brackets.
        {"superscript holding an open bracket", code(MT_SUP) + "(" + code(MT_SUB) + ")", 0, 2, 2},
        {"fraction box", frac("a", "b"), 1, 3, 3},
        {"no partner before the end", "(ab", 0, -1, -1},
        {"not an opener", "ab", 0, -1, -1},
        {"position outside the text", "(a)", 5, -1, -1},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(match_forward(c.text, c.pos), c.forward);
        EXPECT_EQ(find_partner(c.text, c.pos), c.partner);
    }
}

TEST(Codes, MatchesBackwardAndWithAGivenCode) {
    EXPECT_EQ(match_backward("(a(b)c)", 6), 0);
    EXPECT_EQ(match_backward("(a(b)c)", 4), 2);
    EXPECT_EQ(match_backward("a)", 1), -1);
    EXPECT_EQ(match_backward(frac("a", "b"), 7), 5);
    // The formula routines' temporary marks 0x02/0x03 pair up as well.
    const std::string marks = code(0x02) + "a" + code(0x02) + "b" + code(0x03) + code(0x03);
    EXPECT_EQ(match_forward(marks, 0, 0x02), 5);
    EXPECT_EQ(match_backward(marks, 4, 0x03), 2);
    // The text ends at its first 0.
    EXPECT_EQ(match_forward(std::string("(a\0)", 4), 0), -1);
}

}  // namespace
}  // namespace qx::mathtext
