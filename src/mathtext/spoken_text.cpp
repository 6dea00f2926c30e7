// Math text read as words: a table of the symbol glyphs' words, and one reading rule for each
// structure, each read by the same walk over its parts.
#include "mathtext/spoken_text.h"

#include <array>

#include "mathtext/codes.h"
#include "mathtext/layout_structures.h"

namespace qx::mathtext {
namespace {

struct GlyphWord {
    Code code;
    const char* word;
};

// Glyphs said as words; letters, digits and other printable characters are said as they are.
constexpr std::array kGlyphWords{
    GlyphWord{'+', "plus"}, GlyphWord{'-', "minus"}, GlyphWord{'*', "times"},
    GlyphWord{'/', "divided by"}, GlyphWord{'=', "equals"}, GlyphWord{'<', "is less than"},
    GlyphWord{'>', "is greater than"}, GlyphWord{MT_LESS_EQUAL, "is less than or equal to"},
    GlyphWord{MT_GREATER_EQUAL, "is greater than or equal to"},
    GlyphWord{MT_NOT_EQUAL, "is not equal to"}, GlyphWord{MT_INFINITY, "infinity"},
    GlyphWord{MT_DIVISION_SIGN, "divided by"}, GlyphWord{MT_CENTRED_DOT, "times"},
    GlyphWord{MT_RING, "degrees"}, GlyphWord{MT_PI, "pi"}, GlyphWord{MT_APPROACHES, "approaches"},
    GlyphWord{MT_PLUS_MINUS, "plus or minus"}, GlyphWord{MT_DIFFERENTIAL, "d"},
    GlyphWord{MT_SUMMATION, "the sum"}, GlyphWord{MT_ALPHA, "alpha"}, GlyphWord{MT_BETA, "beta"},
    GlyphWord{MT_GAMMA, "gamma"}, GlyphWord{MT_DELTA, "delta"}, GlyphWord{MT_EPSILON, "epsilon"},
    GlyphWord{MT_ELEMENT_OF, "is in"}, GlyphWord{MT_PARTIAL, "partial"},
    GlyphWord{MT_LAMBDA, "lambda"}, GlyphWord{MT_PLAIN_AMPERSAND, "and"},
    GlyphWord{MT_PLAIN_GRAVE, "`"}, GlyphWord{MT_PLAIN_TILDE, "~"},
    GlyphWord{MT_PLAIN_BACKSLASH, "\\"}, GlyphWord{MT_ARROW_LEFT, "left arrow"},
    GlyphWord{MT_ARROW_UP, "up arrow"}, GlyphWord{MT_ARROW_DOWN, "down arrow"},
    GlyphWord{MT_ARROW_RIGHT, "to"}, GlyphWord{MT_PLAIN_UNDERSCORE, "_"},
    GlyphWord{MT_SIGMA, "sigma"}, GlyphWord{MT_THETA, "theta"},
    GlyphWord{MT_FACTORIAL, "factorial"}, GlyphWord{MT_INTEGRAL, "the integral of"},
    GlyphWord{MT_EVAL_BAR, "evaluated"}, GlyphWord{MT_PLACEHOLDER, "blank"},
    GlyphWord{MT_ANSWER_LINE, "answer:"},
};

const char* glyph_word(Code code) {
    for (const GlyphWord& entry : kGlyphWords) {
        if (entry.code == code) return entry.word;
    }
    return nullptr;
}

// Builds the words of one text; `words_` gathers them with single spaces between words.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::string read() {
        part(0, static_cast<int>(text_.size()));
        return std::move(words_);
    }

private:
    // Reads the codes from `from` up to (not including) `to`.
    void part(int from, int to) {
        int at = from;
        while (at < to) at = step(at, to);
    }

    // Reads the code at `at` and whatever structure it opens; returns the next code to read.
    int step(int at, int to) {
        const Code code = code_at(text_, at);
        switch (code) {
            case MT_FRACTION: return fraction(at, to);
            case MT_SUP: return script(at, to, MT_SUB);
            case MT_SUB: return script(at, to, MT_SUP);
            case MT_RADICAL: return radical(at, to);
            case MT_GRAPHICS: return graphic(at, to);
            case MT_MATRIX_OPEN: return open_rows(at, "the matrix:");
            case MT_MATRIX_CLOSE: return close_rows(at, "end matrix,");
            case MT_BRACE_OPEN: return open_rows(at, "the system:");
            case MT_BRACE_CLOSE: return close_rows(at, "end system,");
            case MT_LIMIT_OPEN: say("the limit as"); return at + 1;
            case MT_LIMIT_CLOSE: say("of"); return at + 1;
            case MT_CELL_SEP: append(","); return at + 1;
            case MT_LINE_BREAK:
                // Inside a matrix or a system a break ends a row; elsewhere it is a space.
                if (rows_open_ > 0) append(";");
                else gap();
                return at + 1;
            case MT_PAGE: gap(); return at + 1;
            default: break;
        }
        if (const char* word = glyph_word(code)) {
            say(word);
        } else if (code == ' ') {
            gap();
        } else if (code >= 0x20 && code < 0x7F) {
            attach(static_cast<char>(code));
        }
        return at + 1;
    }

    // Numerator and denominator, around "over"; a part of more than one word is closed by
    // "end fraction" so that what follows is not heard as part of it.
    int fraction(int at, int to) {
        const auto parts = find_fraction(text_.substr(0, static_cast<std::size_t>(to)), at);
        if (!parts) return at + 1;
        const bool compound = spans_words(parts->numerator_open + 1, parts->numerator_close) ||
                              spans_words(parts->denominator_open + 1, parts->denominator_close);
        if (compound) say("the fraction");
        gap();
        part(parts->numerator_open + 1, parts->numerator_close);
        say("over");
        part(parts->denominator_open + 1, parts->denominator_close);
        if (compound) say("end fraction");
        gap();
        return parts->denominator_close + 1;
    }

    // A superscript closes at a subscript code and the reverse.
    int script(int at, int to, Code closer) {
        int close = at + 1;
        while (close < to && code_at(text_, close) != closer) ++close;
        const std::string_view inside = text_.substr(static_cast<std::size_t>(at + 1),
                                                     static_cast<std::size_t>(close - at - 1));
        if (closer == MT_SUP) {
            say("sub");
            part(at + 1, close);
        } else if (inside == "2") {
            say("squared");
        } else if (inside == "3") {
            say("cubed");
        } else {
            say("to the power");
            part(at + 1, close);
            if (spans_words(at + 1, close)) say("end power");
        }
        gap();
        return close + 1;
    }

    int radical(int at, int to) {
        const int close = find_radicand_close(text_.substr(0, static_cast<std::size_t>(to)), at);
        if (close < 0) return at + 1;
        say("the square root of");
        part(at + 2, close);
        if (spans_words(at + 2, close)) say("end root");
        gap();
        return close + 1;
    }

    int open_rows(int at, const char* words) {
        say(words);
        ++rows_open_;
        return at + 1;
    }

    int close_rows(int at, const char* words) {
        say(words);
        if (rows_open_ > 0) --rows_open_;
        return at + 1;
    }

    // A plot's commands are not words: the reader hears that a graph is shown.
    int graphic(int at, int to) {
        int close = at + 1;
        while (close < to && code_at(text_, close) != MT_GRAPHICS) ++close;
        say("a graph");
        return close + 1;
    }

    // Whether the codes from `from` to `to` read as more than one word.
    bool spans_words(int from, int to) const {
        std::string spoken = Reader(text_.substr(static_cast<std::size_t>(from),
                                                 static_cast<std::size_t>(to - from))).read();
        return spoken.find(' ') != std::string::npos;
    }

    // A word of its own.
    void say(const char* word) {
        if (!words_.empty() && words_.back() != ' ') words_ += ' ';
        words_ += word;
        pending_gap_ = true;
    }

    // Characters of a word run together; a word begins after a gap.
    void attach(char ch) {
        if (pending_gap_ && !words_.empty()) words_ += ' ';
        pending_gap_ = false;
        words_ += ch;
    }

    // Punctuation joins the word before it.
    void append(const char* mark) {
        words_ += mark;
        pending_gap_ = true;
    }

    void gap() { pending_gap_ = true; }

    std::string_view text_;
    std::string words_;
    bool pending_gap_ = false;
    int rows_open_ = 0;  // matrices and systems being read
};

}  // namespace

std::string spoken_text(std::string_view text) {
    return Reader(math_text_view(text)).read();
}

}  // namespace qx::mathtext
