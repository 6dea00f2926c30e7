// The grammar as the parser runs it: texts that compile, and texts that fail with
// "unrecognized syntax" at a stated token (the caret stands under it).
#include <gtest/gtest.h>

#include <string>

#include "compile_helper.h"

namespace qx::lang {
namespace {

constexpr const char* kDeclarations =
    "a, b, x, i: integer; r, y: real; s, t: string; c: char; f: boolean; v: valuetype;\n"
    "w: paramtype; m: array[1..3] of integer; cs: set of char; is: set of integer;";

struct Case {
    const char* body;     // one line, the fifth of the algorithm
    const char* fail_at;  // nullptr: compiles; else the rest of the line from the failing token
};

// The message of a syntax error at column `column` of line 5 (`line`).
std::string syntax_error(const std::string& line, std::size_t column) {
    return "5       " + line + "\n" + std::string(column + 8, '-') + "^ \nunrecognized syntax in algorithm p";
}

TEST(Grammar, StatementsCompileOrFailAtTheStatedToken) {
    const Case cases[] = {
        {"", nullptr},
        {";;", nullptr},
        {"if f then if f then x := 1 else x := 2", nullptr},
        {"x := -a; y := -(y ^ 2); y := y ^ -2; y := y ^ +a; y := a ^ (sqrt(2))", nullptr},
        {"x := -y ^ 2", "^ 2"},
        {"y := y ^ sqrt(2)", "sqrt(2)"},
        {"y := a ^ b ^ 2", "^ 2"},
        {"f := a < b < x", "< x"},
        {"x := m[1].b", ".b"},
        {"x := v.c + v; y := w.z", nullptr},
        {"case a of 1: x := 1; 3..5, 7: x := 2; ; 9: end", nullptr},
        {"case a of 1: x := 1; 2, 4..6: x := 2 else x := 0; x := 1 end", nullptr},
        {"case a of -1: x := 1 end", "-1: x"},
        {"case a of a: x := 1 end", "a: x"},
        {"while f do x := x + 1; repeat x := x - 1; until x = 0", nullptr},
        {"for i := 1 to 10 do x := x + i; for i := 10 downto a do ;", nullptr},
        {"for m[1] := 1 to 2 do", "[1] :="},
        {"cs := ['a'..'c', #48, 'xyz']; is := [1, 3..5, -2, -7..-3]; cs := []", nullptr},
        {"is := [a]", "a]"},
        {"f := (c in cs) and (a in is) or not f xor f", nullptr},
        {"str(y:6:2, s); str(a:5, s); str(y, s); str(y:a, s)", "a, s)"},
        {"clean(s); eject; x := round(y); y := pi + random; s := nl + copy(s, 1, 2)", nullptr},
        {"x := clean(s)", "clean(s)"},
        {"s ::= 'text' + s; s := s + c + 'x'#13", nullptr},
        {"x := $7FFF + $ffff + 077", nullptr},
        {"begin x := 1; begin end end", nullptr},
        {"x := 1 }", "}"},
        {"x = 1", "= 1"},
        {"procedure", "procedure"},
    };
    for (const Case& c : cases) {
        std::string message = testing::compile_error(testing::algorithm(kDeclarations, c.body));
        if (c.fail_at == nullptr) {
            EXPECT_EQ(message, "") << c.body;
            continue;
        }
        std::string line = c.body;
        std::size_t column = line.rfind(c.fail_at);
        ASSERT_NE(column, std::string::npos) << c.body;
        EXPECT_EQ(message, syntax_error(line, column)) << c.body;
    }
}

TEST(Grammar, WholeAlgorithms) {
    EXPECT_EQ(testing::compile_error("procedure p; begin end;"), "");
    EXPECT_EQ(testing::compile_error("PROCEDURE P;\r\nVAR I:INTEGER;\r\nBEGIN I:=1 END;\r\n"), "");
    EXPECT_EQ(testing::compile_error("procedure p; begin end"),
              "1       procedure p; begin end\n------------------------------^ \n"
              "unrecognized syntax in algorithm p");
    EXPECT_EQ(testing::compile_error("procedure p; var ; begin end;"),
              "1       procedure p; var ; begin end;\n-------------------------^ \n"
              "unrecognized syntax in algorithm p");
    // Text after the final ";" is refused at its first token.
    EXPECT_EQ(testing::compile_error("procedure p; begin end; x"),
              "1       procedure p; begin end; x\n--------------------------------^ \n"
              "unrecognized syntax in algorithm p");
}

// A syntax error before the heading is read names the algorithm the interpreter compiled last.
TEST(Grammar, ErrorBeforeTheHeadingNamesThePreviousAlgorithm) {
    auto first = testing::compile("procedure quad1; begin end;");
    ASSERT_EQ(first->error, "");
    Interpreter& in = *first->interpreter;
    bind_variable_store(in, *first->store);
    std::string text = "begin end;";
    try {
        compile_algorithm(in, text);
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), "1       begin end;\n--------^ \nunrecognized syntax in algorithm quad1");
    }
}

}  // namespace
}  // namespace qx::lang
