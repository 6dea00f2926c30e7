// The codes of math text: the control and structure codes with their names, the symbol glyphs,
// the classes every code belongs to, and the three rules that find a structure's partner code.
// Every producer and consumer of math text (markup, printing, editing, layout, drawing, parsing)
// uses these definitions.
#pragma once

#include <cstdint>
#include <string_view>

namespace qx::mathtext {

using Code = std::uint8_t;

// A math text is at most this many codes followed by the terminating 0. Every text the system
// holds keeps to it: a string value of an algorithm, a text of the problem's store, the edited
// answer and the calculator input.
inline constexpr int max_text_codes = 999;

// Control and structure codes.
inline constexpr Code MT_END = 0x00;
inline constexpr Code MT_CELL_SEP = 0x09;        // next cell of a matrix row (markup "&")
inline constexpr Code MT_PAUSE = 0x0A;
inline constexpr Code MT_PAGE = 0x0C;            // forced break that also ends a floating graphic
inline constexpr Code MT_LINE_BREAK = 0x0D;      // forced break; next row inside a matrix
inline constexpr Code MT_BRACE_OPEN = 0x0E;      // stretched "{" before a system of equations
inline constexpr Code MT_BRACE_CLOSE = 0x0F;
inline constexpr Code MT_PLACEHOLDER = 0x1C;     // empty slot of an editor template
inline constexpr Code MT_FRACTION = 0x1D;
inline constexpr Code MT_SUP = 0x1E;             // opens a superscript, closes a subscript
inline constexpr Code MT_SUB = 0x1F;             // opens a subscript, closes a superscript
inline constexpr Code MT_RADICAL = 0x40;         // followed by MT_RADICAND_OPEN
inline constexpr Code MT_GRAPHICS = 0x7F;        // opens and closes plot command text
inline constexpr Code MT_ANSWER_LINE = 0x80;
inline constexpr Code MT_MATRIX_OPEN = 0x81;
inline constexpr Code MT_MATRIX_CLOSE = 0x82;
inline constexpr Code MT_LIMIT_OPEN = 0x83;
inline constexpr Code MT_LIMIT_CLOSE = 0x84;
inline constexpr Code MT_PROTECT_OPEN = 0x85;
inline constexpr Code MT_PROTECT_CLOSE = 0x86;
inline constexpr Code MT_TITLE_MARK = 0x8B;
inline constexpr Code MT_RED = 0x8C;             // the same code opens and closes
inline constexpr Code MT_GREEN = 0x8D;
inline constexpr Code MT_BLUE = 0x8E;
inline constexpr Code MT_INTEGRAL = 0xBA;
inline constexpr Code MT_EVAL_BAR = 0xBB;
inline constexpr Code MT_BOX_OPEN = 0xDB;        // numerator or denominator of a fraction
inline constexpr Code MT_BOX_CLOSE = 0xDD;
inline constexpr Code MT_RADICAND_OPEN = 0xFB;
inline constexpr Code MT_RADICAND_CLOSE = 0xFD;

// Glyph codes that show mathematical symbols instead of their ASCII character.
inline constexpr Code MT_LESS_EQUAL = 0x21;      // "!"
inline constexpr Code MT_GREATER_EQUAL = 0x26;   // "&"
inline constexpr Code MT_INFINITY = 0x5C;        // backslash
inline constexpr Code MT_DIVISION_SIGN = 0x5E;   // "^"
inline constexpr Code MT_CENTRED_DOT = 0x5F;     // "_"
inline constexpr Code MT_RING = 0x60;            // "`"
inline constexpr Code MT_PI = 0x7E;              // "~"
inline constexpr Code MT_NOT_EQUAL = 0xA2;
inline constexpr Code MT_APPROACHES = 0xA3;
inline constexpr Code MT_PLUS_MINUS = 0xA4;
inline constexpr Code MT_DIFFERENTIAL = 0xD2;
inline constexpr Code MT_SUMMATION = 0xD3;
inline constexpr Code MT_ALPHA = 0xE1;
inline constexpr Code MT_BETA = 0xE2;
inline constexpr Code MT_GAMMA = 0xE3;
inline constexpr Code MT_DELTA = 0xE4;
inline constexpr Code MT_EPSILON = 0xE5;
inline constexpr Code MT_ELEMENT_OF = 0xE6;
inline constexpr Code MT_PARTIAL = 0xE7;
inline constexpr Code MT_LAMBDA = 0xE8;
inline constexpr Code MT_PLAIN_AMPERSAND = 0xE9;
inline constexpr Code MT_PLAIN_GRAVE = 0xEA;
inline constexpr Code MT_PLAIN_TILDE = 0xEB;
inline constexpr Code MT_PLAIN_BACKSLASH = 0xEC;
inline constexpr Code MT_ARROW_LEFT = 0xED;
inline constexpr Code MT_ARROW_UP = 0xEE;
inline constexpr Code MT_ARROW_DOWN = 0xEF;
inline constexpr Code MT_ARROW_RIGHT = 0xF0;     // "to" under a limit
inline constexpr Code MT_PLAIN_UNDERSCORE = 0xF1;
inline constexpr Code MT_SIGMA = 0xF3;
inline constexpr Code MT_THETA = 0xF4;
inline constexpr Code MT_FACTORIAL = 0xFF;

// Codes that only the drawing uses; they never stay in a stored math text.
inline constexpr Code MT_DRAW_CURSOR = 0x01;       // the editor's cursor glyph
inline constexpr Code MT_DRAW_ERASE = 0x02;        // erase one cell to white; also a temporary mark
inline constexpr Code MT_DRAW_MARK_END = 0x03;     // temporary partner of 0x02 in the formatter
inline constexpr Code MT_DRAW_RADICAL_BAR = 0xA0;  // vertical part of a tall radical
inline constexpr Code MT_DRAW_INTEGRAL_TOP = 0xC2;
inline constexpr Code MT_DRAW_INTEGRAL_BOTTOM = 0xC3;
inline constexpr Code MT_DRAW_EXTENSION = 0x7C;    // "|": extension of tall brackets and bars

// The class of a code for layout.
enum class CodeClass : std::uint8_t {
    end,         // the terminating 0
    glyph,       // one cell drawn with the font glyph of that number
    zero_width,  // occupies no column and carries no meaning
    control,     // a control or structure code with its own rule
};

CodeClass classify_code(Code code);
bool is_glyph_code(Code code);
bool is_zero_width_code(Code code);
// A space or one of the relation and operator glyphs after which a line may break.
bool is_break_code(Code code);
// The operator and relation glyphs among the break codes (everything but the space).
bool is_operator_code(Code code);

// Reads code i of a text as unsigned; past the end of the view it reads 0.
inline Code code_at(std::string_view text, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= text.size()) return MT_END;
    return static_cast<Code>(text[static_cast<std::size_t>(i)]);
}

// A text as the matching and measuring routines see it: up to its first 0 and at most
// max_text_codes codes, so that positions stay within the layout buffer.
std::string_view math_text_view(std::string_view text);

// Pair matching, forward: counts `opener` at pos as +1 and its own partner as -1, ignoring
// every other code, and returns the index where the count returns to 0, or -1. The pairs are
// 0x02/0x03, 0x0E/0x0F, 0x1E/0x1F, 0x1F/0x1E, "("/")", "["/"]", "{"/"}", 0x81/0x82, 0xDB/0xDD
// and 0xFB/0xFD; any other opener gives -1. The two-argument form takes the code at pos.
int match_forward(std::string_view text, int pos, Code opener);
int match_forward(std::string_view text, int pos);
// Pair matching, backward from the closer at pos to its opener (the same pairs reversed).
int match_backward(std::string_view text, int pos, Code closer);
int match_backward(std::string_view text, int pos);

// The partner that layout uses for the opener at pos: bracket matching for "(", "[" and "{"
// (nesting counted over every bracket-like code; "(" and "[" close at either ")" or "]"),
// structure matching for 0x0E, 0x1E, 0x1F, 0x81, 0xDB and 0xFB (nesting counted over the
// structure codes only). Returns the partner's index, or -1 for no partner or another code.
int find_partner(std::string_view text, int pos);

}  // namespace qx::mathtext
