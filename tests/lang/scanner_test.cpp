// The scanner: token codes and texts for each kind of token, case folding in place, line
// counting, and the lexical errors with the token text each one shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_helper.h"
#include "lang/interpreter.h"
#include "lang/scanner.h"
#include "lang/terminals.h"

namespace qx::lang {
namespace {

// Scans `source` to its end: each token as "code:text", terminals by name.
std::string tokens(std::string source) {
    source.push_back(kEndOfText);
    Interpreter in;
    start_scanning(in, std::span<char>(source.data(), source.size()));
    std::string out;
    for (;;) {
        next_token(in);
        if (in.scanner.token == kTokEof) return out;
        if (!out.empty()) out += ' ';
        std::string text(in.scanner.token_text());
        int16_t token = in.scanner.token;
        if (token >= kTokIdentifier && token <= kTokString)
            out += std::string(kTerminalNames[token]) + "(" + text + ")";
        else
            out += text;
    }
}

TEST(Scanner, TokensOfEachClass) {
    struct Case {
        const char* source;
        const char* expected;
    } cases[] = {
        {"Total total TOTAL", "<identifier>(total) <identifier>(total) <identifier>(total)"},
        {"BEGIN End", "begin end"},
        {"old_Response x1", "<identifier>(old_response) <identifier>(x1)"},
        {"1..5", "<integer>(1) .. <integer>(5)"},
        {"1.e5", "<integer>(1) . <identifier>(e5)"},
        {".5 1.5 2.5e-3 7E+2", "<real number>(.5) <real number>(1.5) <real number>(2.5e-3) <integer>(7) <identifier>(e) + <integer>(2)"},
        {"x:=y a::=b", "<identifier>(x) := <identifier>(y) <identifier>(a) ::= <identifier>(b)"},
        {"a<=b<>c>=d", "<identifier>(a) <= <identifier>(b) <> <identifier>(c) >= <identifier>(d)"},
        {"a::b", "<identifier>(a) : : <identifier>(b)"},
        {"$1F $ff", "<hexadecimal>($1F) <hexadecimal>($ff)"},
        {"'it''s' 'a'#13'b' '' #65", "<text string>('it''s') <text string>('a'#13'b') <text string>('') <text string>(#65)"},
        {"'a#b' '{x}'", "<text string>('a#b') <text string>('{x}')"},
        {"a{ comment\nover lines }b % another\n % c", "<identifier>(a) <identifier>(b) <identifier>(c)"},
        {"x } ;", "<identifier>(x) <punctuator>(}) ;"},
        {"( ) [ ] , ^ .", "( ) [ ] , ^ ."},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.source), c.expected) << c.source;
}

TEST(Scanner, FoldsIdentifiersInPlaceAndCountsLines) {
    std::string source = "Begin\r\n{ one\ntwo }\n  ABC_d9 'Keep'\x1a";
    Interpreter in;
    start_scanning(in, std::span<char>(source.data(), source.size()));
    for (int i = 0; i < 3; ++i) next_token(in);
    EXPECT_EQ(source.substr(0, 5), "begin");
    EXPECT_EQ(in.scanner.token_text(), "'Keep'");  // strings keep their case
    EXPECT_NE(source.find("abc_d9"), std::string::npos);
    EXPECT_EQ(in.scanner.line, 4);
    EXPECT_EQ(source.substr(in.scanner.line_start, 2), "  ");
    next_token(in);
    next_token(in);  // <eof> stays at the end
    EXPECT_EQ(in.scanner.token, kTokEof);
}

// Each lexical error shows the listing of its line and the token text up to where it failed.
TEST(Scanner, LexicalErrorsShowTheirTokenText) {
    struct Case {
        const char* line;
        const char* token;
        int column;
    } cases[] = {
        {"x := 1 ! 2", "!", 7},
        {"x := ?? + 1", "??", 5},
        {"x := 1.5e", "1.5e", 5},
        {"x := 2.5e+;", "2.5e+", 5},
        {"x := $12g", "$12", 5},
        {"s := 'abc", "'abc", 5},
        {"s := 'a'#256", "'a'#256", 5},
        {"s := #300'x'", "#300", 5},
    };
    for (const Case& c : cases) {
        std::string text = "procedure p;\nvar x: real; s: string;\nbegin\n" + std::string(c.line) + "\nend;\n";
        std::string expected = "4       " + std::string(c.line) + "\n" + std::string(c.column + 8, '-') +
                               "^ \nUnrecognized token " + c.token + " in algorithm p";
        EXPECT_EQ(testing::compile_error(text), expected) << c.line;
    }
}

TEST(Scanner, UnclosedCommentRunsToTheEndOfText) {
    std::string message = testing::compile_error("procedure p;\nbegin { never\nclosed\nend;\n");
    EXPECT_EQ(message, "5       \n--------^ \nUnrecognized token { never\nclosed\nend;\n in algorithm p");
}

TEST(Scanner, NestedCaseIsReportedWhenTheSecondCaseIsScanned) {
    std::string message = testing::compile_error(testing::algorithm(
        "i: integer;", "case i of 1: case i of 2: i := 1 end end"));
    EXPECT_EQ(message, "4       case i of 1: case i of 2: i := 1 end end\n---------------------^ \n\n"
                       "Nested CASE statements not allowed.( In problem p).");
    EXPECT_EQ(testing::compile_error(testing::algorithm(
                  "i: integer;", "case i of 1: i := 2 end;\ncase i of 2: i := 3 end")),
              "");
}

}  // namespace
}  // namespace qx::lang
