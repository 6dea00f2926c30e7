// The markup preprocessor: tables of markup and the exact math text each becomes, every escape
// of the escape table, parameter values, and every error message with the text it quotes.
#include <unistd.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lang/markup_hook.h"
#include "mathtext/markup.h"
#include "math_text_builder.h"
#include "platform/errors.h"
#include "platform/platform.h"

namespace qx::mathtext {
namespace {

using testing::code;
using testing::frac;
using testing::root;
using testing::sub;
using testing::sup;

constexpr int kLine = 7;

struct MarkupCase {
    std::string markup;
    std::string expected;  // the math text, or the full fatal message
};

// Preprocesses with the expression engine as typesetter and, unless told otherwise, the
// parameter variables a = 2.5, b = -2.5, c = -0.7, d = 1.5, e = 2, f = 100, g = 3, h = 1234.5678.
std::string preprocessed(std::string text, bool with_parameters = true) {
    ParameterVariables values{};
    values[0] = 2.5;
    values[1] = -2.5;
    values[2] = -0.7;
    values[3] = 1.5;
    values[4] = 2;
    values[5] = 100;
    values[6] = 3;
    values[7] = 1234.5678;
    const MarkupSources sources{with_parameters ? &values : nullptr, lang::typeset_formula};
    try {
        if (preprocess_markup(text, kLine, sources) == MarkupOutcome::TooLong) return "<too long>";
    } catch (const FatalError& fatal) {
        return fatal.message();
    }
    return text;
}

void expect_cases(std::initializer_list<MarkupCase> cases, bool with_parameters = true) {
    for (const MarkupCase& c : cases)
        EXPECT_EQ(platform::escape_text(preprocessed(c.markup, with_parameters)), platform::escape_text(c.expected))
            << platform::escape_text(c.markup);
}

std::string matrix_of(const std::string& body) { return code(MT_MATRIX_OPEN) + body + code(MT_MATRIX_CLOSE); }

TEST(Markup, PlainTextSpacesAndCodes) {
    expect_cases({
        {"", ""},
        {"a   b", "a b"},
        {"   a", " a"},
        {"a \t b", "a \t b"},  // only spaces collapse
        {"1 & 2", "1 " + code(MT_CELL_SEP) + " 2"},
        // Codes of the math text itself pass unchanged: a graphic keeps its text.
        {"\x7F" "100,80,0,0;A,50,40,10;\x7F", "\x7F" "100,80,0,0;A,50,40,10;\x7F"},
        {"\x81\xE1\x82\xFF", "\x81\xE1\x82\xFF"},
    });
}

TEST(Markup, ExponentsSubscriptsAndGroups) {
    expect_cases({
        {"x^2", "x" + sup("2")},
        {"x^{2}", "x" + sup("2")},
        {"x^{10}", "x" + sup("10")},
        {"x^10", "x" + sup("1") + "0"},
        {"x_{n+1}", "x" + sub("n+1")},
        {"x_n", "x" + sub("n")},
        {"x^{a_{1}}", "x" + sup("a" + sub("1"))},
        {"x^\\alpha", "x" + sup("\\") + "alpha"},  // exactly the next code, unchanged
        {"x^", "x"},                              // nothing follows: nothing is written
        {"x_", "x"},
        {"{a}{b}", "ab"},
        {"{a {b} c}", "a b c"},
        {"{}", ""},
    });
}

TEST(Markup, Formulas) {
    expect_cases({
        {"$x$", "x"},
        {"a $2x+1$ b", "a 2x + 1 b"},
        {"$x^2$", "x" + sup("2")},
        {"$1+1$", "2"},
        // A -1 on a bracketed function is a power, written as a fraction; on the name it is
        // the inverse function.
        {"$(sin x)^{-1}$", frac("1", "sin(x)")},
        {"$sin^{-1} x$", "arcsin(x)"},
        {"$\\g x + \\b$", "3x - 2"},  // parameters first, then the formula simplifies
        {"$$x^2-0x+1$$", "x" + sup("2") + " + 1"},
        {"$$[1]/[2]x$$", frac("1", "2") + "x"},
        {"$$a-b$$", "a - b"},
        // \div stays a division sign; an interval keeps its brackets.
        {"$$6 \\div 2$$", "6^2"},
        {"$$6 \\div [1]/[2]$$", "6^" + frac("1", "2")},
        {"$$[0, 2\\pi)$$", "[0,2~)"},
        {"$$\\matrix{x+y=0 \\cr x-y=2}$$", matrix_of("x + y = 0\rx - y = 2")},
        {"$$\\int_0^1{x + 0 dx}$$", code(MT_INTEGRAL) + matrix_of("1\rxdx\r0")},
        {"$$$$", ""},
        {"\\$x\\$", "$x$"},
    });
}

TEST(Markup, FormulaErrors) {
    expect_cases({
        {"a $x+1", "Line 7: Unmatched $: $x+1"},
        {"a $$x+1$", "Line 7: Unmatched $$: $$x+1$"},
        {"$x+$", "Line 7: Improper characters between $...$: x+"},
        {"$)$", "Line 7: Improper characters between $...$: )"},
        {"$\\alpha)$", "Line 7: Improper characters between $...$: \xE1)"},
        {"$" + std::string(80, 'y'), "Line 7: Unmatched $: $" + std::string(69, 'y')},
    });
}

TEST(Markup, EveryCodeEscape) {
    expect_cases({
        {"\\alpha", "\xE1"},   {"\\beta", "\xE2"},    {"\\gamma", "\xE3"},  {"\\delta", "\xE4"},
        {"\\epsilon", "\xE5"}, {"\\in", "\xE6"},      {"\\partial", "\xE7"}, {"\\lamda", "\xE8"},
        {"\\to", "\xF0"},      {"\\sigma", "\xF3"},   {"\\theta", "\xF4"},  {"\\dif", "\xD2"},
        {"\\sum", "\xD3"},     {"\\ne", "\xA2"},      {"\\doteq", "\xA3"},  {"\\pm", "\xA4"},
        {"\\le", "!"},         {"\\leq", "!"},        {"\\ge", "&"},        {"\\geq", "&"},
        {"\\inf", "\\"},       {"\\div", "^"},        {"\\cdot", "_"},      {"\\circ", "`"},
        {"\\pi", "~"},         {"\\cr", "\r"},        {"\\nl", "\r"},       {"\\page", "\x0C"},
        {"\\pause", "\n"},     {"\\$", "$"},          {"\\{", "{"},         {"\\}", "}"},
    });
}

TEST(Markup, EscapeNamesAndTheSpaceAfterThem) {
    expect_cases({
        {"\\ ", " "},
        {"a\\ b", "a b"},
        {"\\1", " 1"},
        {"\\!", " !"},
        {"\\", " "},
        {"x \\le y", "x !y"},            // the space before remains, the one after is skipped
        {"x \\le  y", "x ! y"},          // only one space belongs to the escape
        {"x \\le{} y", "x ! y"},
        {"\\pi r^2", "~r" + sup("2")},
        {"\\{a\\}", "{a}"},
        // Only a name takes the space after it; a closing brace, a brace or dollar escape and a
        // parameter's decimals leave it.
        {"\\int{f dx} and", code(MT_INTEGRAL) + code(MT_MATRIX_OPEN) + "f dx" + code(MT_MATRIX_CLOSE) + " and"},
        {"\\lim{n \\to \\inf} a_n", code(MT_LIMIT_OPEN) + "n \xF0\\" + code(MT_LIMIT_CLOSE) + " a" +
                                          code(MT_SUB) + "n" + code(MT_SUP)},
        {"\\sqrt{2} x", root("2") + " x"},
        {"\\$ 5", "$ 5"},
        {"\\} x", "} x"},
        {"\\a:1 cm", "2.5 cm"},
        {"\\a cm", "3cm"},
        {"\\Alpha", "Line 7: Unknown escape sequence: \\Alpha"},
        {"\\alphabet", "Line 7: Unknown escape sequence: \\alphabet"},
        {"\\ab", "Line 7: Unknown escape sequence: \\ab"},
        {"x \\frac{1}{2}", "Line 7: Unknown escape sequence: \\frac"},
        {"\\verylongname", "Line 7: Unknown escape sequence: \\verylongname"},
    });
}

TEST(Markup, ParameterVariables) {
    expect_cases({
        {"\\a", "3"},
        {"\\b", "-2"},
        {"\\c", "-1"},
        {"\\d:2", "1.5"},
        {"\\e:2", "2"},
        {"\\f:0", "100"},
        {"\\f", "100"},
        {"\\h:3", "1234.568"},
        {"\\h:9", "1234.5678"},
        {"\\c:0", "-1"},
        {"\\g b", "3b"},
        {"\\g  b", "3 b"},
        {"\\g:", "3:"},        // a ":" without a digit is text
        {"\\g: x", "3: x"},
        {"\\d:12", "1.52"},    // one digit of decimals, the next is text
        {"\\z", "0"},
        {"$\\a x$", "3x"},
    });
    expect_cases({{"\\a", "Line 7: No paramater variable defined: \\a"},
                  {"x \\g:2", "Line 7: No paramater variable defined: \\g"}},
                 false);
}

TEST(Markup, ParameterFormatting) {
    EXPECT_EQ(format_parameter(-0.3), "0");
    EXPECT_EQ(format_parameter(-0.2, 0), "0");
    EXPECT_EQ(format_parameter(-0.001, 2), "0");
    EXPECT_EQ(format_parameter(0.5), "1");
    EXPECT_EQ(format_parameter(-0.5), "0");
    EXPECT_EQ(format_parameter(1e20), "100000000000000000000");
    EXPECT_EQ(format_parameter(10.0, 3), "10");
    EXPECT_EQ(format_parameter(0.125, 2), "0.12");
}

TEST(Markup, ColoursAndProtection) {
    expect_cases({
        {"\\red{x}", "\x8C" "x\x8C"},
        {"\\green {x}", "\x8D" "x\x8D"},
        {"\\blue{$1+1$}", "\x8E" "2\x8E"},
        {"\\protect{a b}", "\x85" "a b\x86"},
        {"\\red{a} b", "\x8C" "a\x8C" " b"},  // the space after a closing brace is the author's
        {"\\red x", "Line 7: Incorrect syntax: \\color{...} required."},
        {"\\green", "Line 7: Incorrect syntax: \\color{...} required."},
        {"\\blue(x)", "Line 7: Incorrect syntax: \\color{...} required."},
        {"\\protect x", "Line 7: Incorrect syntax: \\color{...} required."},
    });
}

TEST(Markup, Structures) {
    expect_cases({
        {"\\matrix{1 & 2 \\cr 3 & 4}",
         matrix_of("1" + code(MT_CELL_SEP) + "2\r3" + code(MT_CELL_SEP) + "4")},
        // The blanks at a cell's edges go, those inside it stay.
        {"\\matrix{ x + 1 &  -2  \\cr  y & }",
         matrix_of("x + 1" + code(MT_CELL_SEP) + "-2\r" + "y" + code(MT_CELL_SEP))},
        {"\\sqrt{2}", root("2")},
        {"\\sqrt {x+1}", root("x+1")},
        {"\\lim{x \\to 0}", "\x83x \xF0" "0\x84"},
        {"\\matrix x", "Line 7: Incorrect syntax: \\matrix{...} required."},
        {"\\sqrt2", "Line 7: Incorrect syntax: \\sqrt{...} required."},
        {"\\lim x", "Line 7: Incorrect syntax: \\lim{...} required."},
    });
}

TEST(Markup, IntegralsAndEvaluationBars) {
    const std::string integral = code(MT_INTEGRAL);
    const std::string bar = code(MT_EVAL_BAR);
    expect_cases({
        {"\\int^{b}_{a}{f dx}", integral + matrix_of("b\rf dx\ra")},
        {"\\int_{a}^{b}{f dx}", integral + matrix_of("b\rf dx\ra")},
        {"\\int ^b _a {f dx}", integral + matrix_of("b\rf dx\ra")},
        {"\\int{f dx}", integral + matrix_of("f dx")},
        {"\\int^{\\pi}{x}", integral + matrix_of("~\rx\r")},
        {"\\int_0{x}", integral + matrix_of("\rx\r0")},
        {"\\int x", "Line 7: Incorrect syntax: \\int{...} required."},
        {"\\int^2", "Line 7: Incorrect syntax: \\int{...} required."},
        {"\\int^", "Line 7: Incorrect syntax: \\int{...} required."},
        {"\\int", "Line 7: Incorrect syntax: \\int{...} required."},
        {"\\vert^{2}_{0}", bar + matrix_of("2\r\r0")},
        {"\\vert_0^2 = 4", bar + matrix_of("2\r\r0") + "= 4"},
        {"\\vert x", bar + matrix_of("\r\r") + "x"},
        {"\\vert", bar + matrix_of("\r\r")},
    });
}

TEST(Markup, Fractions) {
    expect_cases({
        {"{a \\over b}", frac("a", "b")},
        {"a \\over b", frac("a", "b")},
        {"x = {1 \\over 2}", "x = " + frac("1", "2")},
        {"{ x+1 \\over  x-1 }", frac("x+1", "x-1")},
        {"{{1 \\over 2} \\over 3}", frac(frac("1", "2"), "3")},
        // Only the part's own edges lose their blanks, not those beside a fraction inside it.
        {"{ {1 \\over 2} + x \\over 3 }", frac(frac("1", "2") + " + x", "3")},
        {"{a \\over {1 \\over 2} b}", frac("a", frac("1", "2") + " b")},
        {"{\\over}", frac("", "")},
        {"${1 \\over 2}x$", frac("1", "2") + "x"},
    });
}

TEST(Markup, BraceErrors) {
    expect_cases({
        {"a}b", "Line 7: Unmatched }: }b"},
        {"{a", "Line 7: Unmatched {: {a"},
        {"x^{2", "Line 7: Unmatched {: {2"},
        {"\\red{a", "Line 7: Unmatched {: {a"},
        {"{a \\} b}", "Line 7: Unmatched }: }"},  // escaped braces count when groups are matched
        {"{" + std::string(100, 'z'), "Line 7: Unmatched {: {" + std::string(69, 'z')},
        {"}" + std::string(100, 'z'), "Line 7: Unmatched }: }" + std::string(69, 'z')},
    });
}

TEST(Markup, EscapeTableAndGroupEnds) {
    EXPECT_EQ(lookup_escape(""), 32);
    EXPECT_EQ(lookup_escape("a"), 0);
    EXPECT_EQ(lookup_escape("z"), 0);
    EXPECT_EQ(lookup_escape("lim"), kEscapeLim);
    EXPECT_EQ(lookup_escape("protect"), kEscapeProtect);
    EXPECT_EQ(lookup_escape("A"), kUnknownEscape);
    EXPECT_EQ(lookup_escape("protectx"), kUnknownEscape);
    EXPECT_EQ(find_group_end("{a{b}c}d", 0, 1), 6u);
    EXPECT_EQ(find_group_end("x{}", 1, 1), 2u);
}

TEST(Markup, TextsThatGrowPastTheLimit) {
    // Each "&" stays one code, so a text of the longest length fits; inline formulas that gain
    // spaces may not.
    const auto longest = static_cast<std::size_t>(max_text_codes);
    EXPECT_EQ(preprocessed(std::string(longest, '&')).size(), longest);
    std::string sums;
    for (int i = 0; i < 200; ++i) sums += "$a+b$";
    EXPECT_EQ(preprocessed(sums), "<too long>");
    std::string values;
    for (int i = 0; i < 200; ++i) values += "\\h:4 ";
    EXPECT_EQ(preprocessed(values), "<too long>");
    // A text deep in groups is rewritten by as many nested calls.
    EXPECT_EQ(preprocessed(std::string(400, '{') + "x" + std::string(400, '}')), "x");
}

// Texts of random markup (escapes, braces, formulas, scripts, codes of the math text) are
// rewritten or refused with a message, never anything else; what comes out is a math text.
TEST(Markup, ArbitraryMarkupIsRewrittenOrRefused) {
    const std::string pieces[] = {"{", "}", "$", "$$", "^", "_", "&", " ", "\\", "x", "2", "+", "-", "(", ")",
                                  "[", "]", "|", "*", "/", "=", ":", ":3", "\\a", "\\over", "\\int", "\\vert",
                                  "\\sqrt", "\\red", "\\matrix", "\\lim", "\\cr", "\\pi", "\\{", "\\}",
                                  "\\$", "\x7F", "\xDB", "\xDD", "\x1D", "\x81", "\x82", "\x1E", "\x1F"};
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 214013u + 2531011u;
        return (state >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const unsigned count = next() % 30;
        for (unsigned i = 0; i < count; ++i) text += pieces[next() % std::size(pieces)];
        const std::string out = preprocessed(text);
        if (out.rfind("Line 7: ", 0) == 0 || out == "<too long>") continue;
        EXPECT_LE(out.size(), static_cast<std::size_t>(max_text_codes)) << platform::escape_text(text);
        EXPECT_EQ(out.find('\0'), std::string::npos) << platform::escape_text(text);
    }
}

// qxtool render --markup draws the preprocessed text: the same picture as the math text the
// markup gives, and a markup error ends the command with the message on stderr.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int exit_code_of(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Markup, RenderToolPreprocessesWithMarkup) {
    const std::string qxtool = QX_BUILD_DIR "/qxtool";
    if (!std::filesystem::exists(qxtool)) GTEST_SKIP() << "qxtool is not built";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qx_markup_render_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string font = " --font '" QX_SOURCE_DIR "/fonts/tutorial.fon'";
    const std::string out = (folder / "out.txt").string();
    const std::string markup_png = (folder / "markup.png").string();
    const std::string codes_png = (folder / "codes.png").string();
    const std::string plain_png = (folder / "plain.png").string();
    const std::string tool = "'" + qxtool + "' render ";
    ASSERT_EQ(exit_code_of(tool + "--markup 'x^2 + {1 \\over 2}' -o '" + markup_png + "'" + font), 0);
    ASSERT_EQ(exit_code_of(tool + "'x\\x1E2\\x1F + \\x1D\\xDB1\\xDD/\\xDB2\\xDD' -o '" + codes_png + "'" + font), 0);
    ASSERT_EQ(exit_code_of(tool + "'x^2 + {1 \\over 2}' -o '" + plain_png + "'" + font), 0);
    EXPECT_EQ(file_bytes(markup_png), file_bytes(codes_png));
    EXPECT_NE(file_bytes(markup_png), file_bytes(plain_png));  // without --markup the text is drawn as it is
    EXPECT_EQ(exit_code_of(tool + "--markup '\\red x' -o '" + markup_png + "'" + font + " 2>'" + out + "'"), 1);
    EXPECT_EQ(file_bytes(out), "Line 1: Incorrect syntax: \\color{...} required.\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qx::mathtext
