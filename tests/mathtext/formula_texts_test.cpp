// The text routines of the formula texts: copy, insert, delete, clean, replace, pair
// matching, and the number finder behind getvalue and present, with the expression engine
// as its evaluator.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lang/builtin_formulas.h"
#include "math_text_builder.h"
#include "mathtext/formula_routines.h"

namespace qx::mathtext {
namespace {

using namespace qx::mathtext::testing;

TEST(FormulaTexts, CopyInsertDeleteCleanAndReplace) {
    struct CopyCase {
        int index, count;
        std::string expected;
    };
    for (const CopyCase& c : std::vector<CopyCase>{
             {1, 3, "ell"}, {3, 10, "lo"}, {0, 5, "hello"}, {5, 1, ""}, {6, 1, ""}, {-1, 2, ""}, {1, 0, ""}, {1, -2, ""}})
        EXPECT_EQ(copy_codes("hello", c.index, c.count), c.expected) << c.index << " " << c.count;

    struct EditCase {
        int index;
        std::string inserted;  // insert "XY" at index
        std::string deleted;   // delete 2 codes at index
    };
    for (const EditCase& c : std::vector<EditCase>{{0, "XYhello", "llo"},
                                                   {4, "hellXYo", "hell"},
                                                   {5, "helloXY", "hello"},
                                                   {6, "hello", "hello"},
                                                   {-1, "hello", "hello"}}) {
        std::string target = "hello";
        insert_codes(target, "XY", c.index);
        EXPECT_EQ(target, c.inserted) << c.index;
        target = "hello";
        delete_codes(target, c.index, 2);
        EXPECT_EQ(target, c.deleted) << c.index;
    }
    std::string text = "hello";
    EXPECT_FALSE(insert_codes(text, "", 1));
    delete_codes(text, 1, 0);
    EXPECT_EQ(text, "hello");

    text = " a b  c ";
    remove_spaces(text);
    EXPECT_EQ(text, "abc");

    struct ReplaceCase {
        std::string old_text, new_text, target, expected;
    };
    for (const ReplaceCase& c : std::vector<ReplaceCase>{
             {"an", "AN", "banana", "bANANa"},
             {"a", "aa", "banana", "baanaanaa"},  // the replacement is not met again
             {"an", "", "banana", "ba"},
             {"aa", "a", "aaaa", "aa"},
             {"", "x", "abc", "abc"},
             {"x", "y", "", ""}}) {
        std::string target = c.target;
        replace_all(target, c.old_text, c.new_text);
        EXPECT_EQ(target, c.expected) << c.old_text << " -> " << c.new_text;
    }
}

TEST(FormulaTexts, MatchesPairsForwardAndBackward) {
    const std::string text = "(a(b)c)" + code(0x02) + "x" + code(0x03) + sup("2");
    EXPECT_EQ(match_opener(text, '(', 0), 6);
    EXPECT_EQ(match_opener(text, '(', 2), 4);
    EXPECT_EQ(match_opener(text, 0x02, 7), 9);
    EXPECT_EQ(match_opener(text, MT_SUP, 10), 12);
    EXPECT_EQ(match_closer(text, ')', 6), 0);
    EXPECT_EQ(match_closer(text, 0x03, 9), 7);
    EXPECT_EQ(match_opener("(a", '(', 0), -1);
    EXPECT_EQ(match_opener(text, 'a', 1), -1);
    EXPECT_EQ(match_opener(text, '(', 40), -1);
    EXPECT_EQ(match_closer(text, ')', -1), -1);
}

struct FindCase {
    std::string text;
    int from;
    int start, end;
    double value;
};

TEST(FormulaTexts, FindsTheFirstNumericExpression) {
    const double kNone = kNoNumberValue;
    const std::vector<FindCase> cases = {
        {"The area is 2*3.5 square units", 0, 12, 17, 7.0},
        {"x = 1,000 + 5 and more", 0, 4, 13, 1005.0},
        {"1,00 and", 0, 0, 1, 1.0},                              // not a thousands comma
        {"n = 12,3456 or", 0, 4, 11, 123456.0},                  // three digits follow: skipped
        {"The cost is 2", 0, 12, 13, 2.0},                       // "cos" inside a word is text
        {"sin(0)+1 is it", 0, 0, 8, 1.0},
        {"arctan(1)*4 ", 0, 0, 11, 3.141592653589793},
        {"about 2e now", 0, 6, 8, 2.0 * 2.718281828},
        {"mixed 3" + frac("1", "2") + " cups", 0, 6, 15, 3.5},
        {"half " + frac("1", "2") + ".", 0, 5, 13, 0.5},
        {"root " + root("16") + "!", 0, 5, 10, 4.0},
        {"1 and 2", 2, 6, 7, 2.0},
        {"1 and 2", 40, 7, 7, kNone},
        {"no number here", 0, 14, 14, kNone},
        {"1/0 then 4", 0, 3, 3, kNone},                           // no value: i = j
        {"(x+1) is 4", 0, 1, 1, kNone},                           // the letter ends the number
        {"a.5 b", 0, 1, 3, 0.5},
    };
    for (const FindCase& c : cases) {
        const FoundNumber found = find_number(c.text, c.from, lang::evaluate_number_text);
        EXPECT_EQ(found.start, c.start) << c.text;
        EXPECT_EQ(found.end, c.end) << c.text;
        EXPECT_NEAR(found.value, c.value, 1e-9) << c.text;
    }
}

TEST(FormulaTexts, PresentsTheFirstNumberToFourDigits) {
    for (auto [text, expected] : std::vector<std::pair<std::string, std::string>>{
             {"The area is 2*3.5 square units", "The area is 7.000 square units"},
             {"pi is ~.", "pi is 3.142."},
             {"x = 1/3 or so", "x = 0.3333 or so"},
             {"no number here", "no number here"},
             {"1/0 is not a number", "1/0 is not a number"}})
        EXPECT_EQ(present_number(text, lang::evaluate_number_text), expected) << text;
}

// Random texts of number codes, words and structures: the finder's span lies within the text,
// and a number it reports has a value.
TEST(FormulaTexts, RandomTextsGiveSpansWithinTheText) {
    const std::string alphabet = "0123456789 .,+-*/()[]|^~e sin cos arc ln x" "\x40\xFB\xFD\x1E\x1F\xDB\xDD\x1D\n";
    std::mt19937 generator(7);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length_of(0, 40);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int n = length_of(generator); n > 0; --n) text += alphabet[pick(generator)];
        const int from = length_of(generator) - 5;
        const FoundNumber found = find_number(text, from, lang::evaluate_number_text);
        EXPECT_LE(0, found.start);
        EXPECT_LE(found.start, found.end);
        EXPECT_LE(found.end, static_cast<int>(text.size()));
        if (found.end > found.start) {
            EXPECT_NE(found.value, kNoNumberValue) << text;
        }
        present_number(text, lang::evaluate_number_text);
    }
}

}  // namespace
}  // namespace qx::mathtext
