// Math text read as words: one table of texts and the words a screen reader is given.
#include "mathtext/spoken_text.h"

#include <gtest/gtest.h>

#include <string>

#include "mathtext/codes.h"

namespace qx::mathtext {
namespace {

// Makes a one-byte string of a code, so that codes and plain letters join with +. The cast to char
// keeps the byte even where char is signed and the code lies above 127.
std::string c(Code code) { return std::string(1, static_cast<char>(code)); }
// The same two codes serve both ways: MT_SUP up and MT_SUB back down enclose a superscript, while
// the "a sub 1" case below goes down first and MT_SUP ends it.
std::string sup(const std::string& e) { return c(MT_SUP) + e + c(MT_SUB); }
// MT_FRACTION stands before each of the two boxes, not once for the pair: frac("3", "4") is
// fraction, open, 3, close, fraction, open, 4, close.
std::string frac(const std::string& num, const std::string& den) {
    return c(MT_FRACTION) + c(MT_BOX_OPEN) + num + c(MT_BOX_CLOSE) + c(MT_FRACTION) +
           c(MT_BOX_OPEN) + den + c(MT_BOX_CLOSE);
}
std::string root(const std::string& radicand) {
    return c(MT_RADICAL) + c(MT_RADICAND_OPEN) + radicand + c(MT_RADICAND_CLOSE);
}

TEST(SpokenText, ReadsGlyphsAndStructuresAsWords) {
    // Closing words are expected only around longer parts: 3 over 4 stands bare, while x+1 over 2
    // needs "the fraction" and "end fraction" to show where it stops.
    const struct {
        std::string text;
        const char* words;
    } cases[] = {
        {"x" + sup("2") + "+" + frac("3", "4"), "x squared plus 3 over 4"},
        {"Solve  2x-5=7.", "Solve 2x minus 5 equals 7."},
        {"y" + sup("3") + c(MT_LESS_EQUAL) + c(MT_PI), "y cubed is less than or equal to pi"},
        {"e" + sup("-x"), "e to the power minus x end power"},
        {"a" + c(MT_SUB) + "1" + c(MT_SUP), "a sub 1"},
        {root("x+1") + c(MT_NOT_EQUAL) + root("2"),
         "the square root of x plus 1 end root is not equal to the square root of 2"},
        {frac("x+1", "2") + "=1", "the fraction x plus 1 over 2 end fraction equals 1"},
        {c(MT_MATRIX_OPEN) + "1" + c(MT_CELL_SEP) + "2" + c(MT_LINE_BREAK) + "3" + c(MT_CELL_SEP) +
             "4" + c(MT_MATRIX_CLOSE),
         "the matrix: 1, 2; 3, 4 end matrix,"},
        {c(MT_GREEN) + "Correct." + c(MT_GREEN) + c(MT_PAUSE) + c(MT_LINE_BREAK) + "Next",
         "Correct. Next"},
        {"See" + c(MT_GRAPHICS) + "plot x" + c(MT_GRAPHICS) + "here", "See a graph here"},
    };
    for (const auto& example : cases) EXPECT_EQ(spoken_text(example.text), example.words) << example.words;
}

TEST(SpokenText, BrokenStructuresStillGiveTheirWords) {
    // A fraction without its parts, a root without its close: nothing is lost or read past.
    EXPECT_EQ(spoken_text(c(MT_FRACTION) + "x"), "x");
    EXPECT_EQ(spoken_text(c(MT_RADICAL) + "y"), "y");
    EXPECT_EQ(spoken_text(""), "");
}

}  // namespace
}  // namespace qx::mathtext
