// Compile errors of the semantic actions: small algorithms with "@" before the token under
// which the caret must stand, and the message each gives. The driver builds the full text: the
// listing of that line, an empty line, the message and "( In problem NAME).".
#include <gtest/gtest.h>

#include <string>

#include "compile_helper.h"

namespace qx::lang {
namespace {

constexpr const char* kDeclarations =
    "a, x, i: integer; r: real; s: string; c: char; f: boolean; cs: set of char;\n"
    "is: set of integer; m: array[1..3] of integer; sa: array[0..4] of string;";

struct Case {
    const char* source;  // the algorithm body (or, starting with "procedure", the whole text)
    const char* message;
};

// Removes the "@" marker and returns the message the text must give.
std::string expected_message(std::string& text, const char* message) {
    std::size_t marker = text.find('@');
    std::size_t line_start = text.rfind('\n', marker) + 1;
    std::size_t line_end = text.find('\n', marker);
    int line = 1;
    for (std::size_t i = 0; i < line_start; ++i) line += text[i] == '\n';
    std::string line_text = text.substr(line_start, line_end - line_start);
    line_text.erase(marker - line_start, 1);
    text.erase(marker, 1);
    char number[16];
    std::snprintf(number, sizeof number, "%-8d", line);
    std::size_t name_start = text.find(' ') + 1;
    std::string name = text.substr(name_start, text.find(';') - name_start);
    return number + line_text + "\n" + std::string(marker - line_start + 8, '-') + "^ \n\n" + message +
           "( In problem " + name + ").";
}

std::string full_text(const char* source) {
    std::string text = source;
    if (text.rfind("procedure", 0) == 0) return text;
    return testing::algorithm(kDeclarations, text);
}

TEST(CompileErrors, EachMessageAtItsToken) {
    const Case cases[] = {
        {"x := gcd(a, r)@;", "An argument has the wrong data type."},
        {"f := equals(sa, sa, a, 3)@;", "An argument has the wrong data type."},
        {"f := equali(m, sa, 1, 3)@;", "An argument has the wrong data type."},
        {"s := makeformula(s, cs, x)@;", "An argument has the wrong data type."},
        {"val(s, r + 1, x)@;", "An argument has the wrong data type."},
        {"separate(s, s, 'x')@;", "An argument has the wrong data type."},
        {"x := ord(c, c)@;", "An argument has the wrong data type."},
        {"x := a + f@;", "Attempt to add improper data types."},
        {"cs := cs + a@;", "Attempt to add improper data types."},
        {"r := pi(1)@;", "Missing type in checkargs."},
        {"eject(a)@;", "Missing type in checkargs."},
        {"x := a - s@;", "Attempt to subtract or multiply improper data types."},
        {"cs := cs * is@;", "Attempt to subtract or multiply improper data types."},
        {"r := s / 2@;", "Attempt to divide improper data types."},
        {"x := a div r@;", "This operation requires integer data types."},
        {"x := a shl f@;", "This operation requires integer data types."},
        {"f := f and a@;", "This operation requires integer or boolean data types."},
        {"f := 1 = 1.0@;", "Attempt to compare different data types."},
        {"f := s < s@;", "Attempt to compare different data types."},
        {"f := m = m@;", "Attempt to compare different data types."},
        {"procedure p;\nvar x: integer; v: valuetype;\nbegin\n  x := v.ab@;\nend;", "Only a,b,...,z are allowed here."},
        {"f := a in cs@;", "Attempt to compare improper data types."},
        {"f := not r@;", "NOT can be applied to only integer or boolean types."},
        {"r := -s@;", "Only real or integer types can be negated."},
        {"x := r@;", "This assignment is not possible."},
        {"c := 'xy'@;", "This assignment is not possible."},
        {"m := m@;", "This assignment is not possible."},
        {"if a then x := 1@;", "Boolean expression required after IF."},
        {"if s then x := 1 else x := 2@;", "Boolean expression required after IF."},
        {"procedure p;\nvar big: array[1..66] of string@;\nbegin end;", "This is not a legal array type."},
        {"procedure p;\nvar e: array[5..1] of integer@;\nbegin end;", "This is not a legal array type."},
        {"x := a[1]@;", "This is not a legal array type."},
        {"while a do @;", "Boolean expression required after WHILE."},
        {"repeat until a@;", "Boolean expression required after UNTIL."},
        {"for r := 1 to 2 do @;", "Improper variable or datatype in FOR statement."},
        {"for i := 1 to r do x := 1@;", "Improper variable or datatype in FOR statement."},
        {"case a of 256@: x := 1 end", "CASE element out of range."},
        {"case a of 1..300@: x := 1 end", "CASE element out of range."},
        {"case r of 1: x := 1 end@;", "CASE requires an integer expression."},
        {"str(a:6:2, s)@;", "The first argument of STR must be real if decimal width is used."},
        {"str(r, a)@;", "STR requires a string variable for its last argument."},
        {"str(r:4, s[1])@;", "STR requires a string variable for its last argument."},
        {"r := s ^ 2@;", "^ requires integer or real arguments."},
        {"procedure p;\nvar v, u: valuetype@;\nbegin end;", "At most one variable of type VALUETYPE is allowed."},
        {"procedure p;\nvar v: valuetype; u: valuetype@;\nbegin end;", "At most one variable of type VALUETYPE is allowed."},
        {"is := [101@]", "Integer set element out of range."},
        {"is := [1, -101@]", "Integer set element out of range."},
        {"procedure p;\nvar m4: array[1..2, 1..2, 1..2, 1..2@] of integer;\nbegin end;",
         "An array may not have more than 3 indicies."},
        {"x := m[1, 2]@;", "Wrong number of indicies for array variable."},
        {"c := s[1, 2]@;", "Wrong number of indicies for array variable."},
        {"x := m[r]@;", "This operation requires integer data types."},
        {"x := s@.a;", "Unknown record base type."},
        {"x := text1@.a;", "Unknown record base type."},
        {"x := zz@;", "Identifier is undefined."},
        // A fault in the last statement, found once "end" on the next line has been read, is
        // shown on the statement's own line, after its last token.
        {"procedure quad1;\nvar x: integer;\nbegin\n  x := 1;\n  x := zz@\nend;", "Identifier is undefined."},
        {"procedure p;\nvar x: integer;\nbegin\n  x := 1 + 'a'@\nend;", "Attempt to add improper data types."},
        {"procedure p;\nvar x: integer;\nbegin\n  x := 1 + 'a'@ { the sum }\n\nend;", "Attempt to add improper data types."},
        {"procedure p;\nvar prompt@: string;\nbegin end;", "Variable name repeated."},
        {"procedure p;\nvar a, b, a@: integer;\nbegin end;", "Variable name repeated."},
        // Names count to 14 characters: these two are the same variable.
        {"procedure p;\nvar abcdefghijklmnx, abcdefghijklmny@: integer;\nbegin end;", "Variable name repeated."},
        {"procedure p;\nvar w: paramtype; q: paramtype@;\nbegin end;",
         "At most one variable of type PARAMTYPE is allowed."},
        {"x ::= s@;", "Only 'string var ::= string' is allowed."},
        {"s ::= a@;", "Only 'string var ::= string' is allowed."},
    };
    for (const Case& c : cases) {
        std::string text = full_text(c.source);
        std::string expected = expected_message(text, c.message);
        EXPECT_EQ(testing::compile_error(text), expected) << c.source;
    }
}

// A syntax error keeps its message, and a line after it says what went wrong where the
// parser can tell: a built-in misspelt, or the ';' a line lacks, shown with a caret at that
// line's end.
TEST(CompileErrors, SyntaxErrorsSayWhatWentWrong) {
    const auto after_message = [](const std::string& text) {
        const std::string error = testing::compile_error(text);
        const std::string message = "unrecognized syntax in algorithm p";
        const std::size_t at = error.find(message);
        return at == std::string::npos ? "no syntax error: " + error : error.substr(at + message.size());
    };
    const struct {
        const char* body;
        const char* added;
    } cases[] = {
        {"f := samexpres(s, s);", "\nsameexpres? 'samexpres' is not a known routine"},
        {"x := gdc(a, a);", "\ngcd? 'gdc' is not a known routine"},
        {"x := quux(a);", "\n'quux' is not a known routine"},
        {"x := 1\n  a := 2;", "\n5       x := 1\n--------------^ \na ';' is missing at the end of line 5"},
        {"s := 'it' { a comment }\n\n  s := s;", "\n5       s := 'it' { a comment }\n-----------------^ \n"
                                                  "a ';' is missing at the end of line 5"},
        // No hint where none is known: two tokens on one line, a ';' that would not help.
        {"x := 1 a := 2;", ""},
        {"x := (1;", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(after_message(testing::algorithm(kDeclarations, c.body)), c.added) << c.body;
}

TEST(CompileErrors, TypeRulesThatAccept) {
    const char* bodies[] = {
        "s := 'x'; s := ''; s := s + c; s := c + c; c := 'x'; c := s[3]; s[0] := c",
        "r := 2; r := a + r; x := a * a; r := a / a; r := a ^ 2; f := 1 < 1.5; f := c = s",
        "cs := cs + c; cs := cs + cs; cs := cs * cs; is := is + a; is := is * is; f := 'ab' in cs",
        "x := abs(a); r := abs(r); x := sqr(a); r := sqr; r := round; x := trunc(r)",
        "f := equals(sa, sa, 2, 3); permute(m, 3); f := isreduced(s); separate(s, sa[1], s)",
        "val(s, x, a); val(s, r, a); x := pos(c, s) + pos(s, s) + length(s); s := st(a) + stl(a)",
        "s := fraction(a, c, a); delete(s, 1, 2); insert(c, s, 1); replace(c, s, s); toupper(sa[2])",
        "f := true; true := false; key := 7; part := 'a'; message := text1; x := ord(chr(65))",
        "str(r:6:2, s); str(a:5, sa[1]); str('x', s); str(f, s)",
        "for i := 1 to 3 do m[i] := i; case i of 0..255: ; end",
        "sa[0] := 'abc'; f := s = 'abc' + sa[0] + c; x := m[1] + m[m[2]]",
    };
    for (const char* body : bodies)
        EXPECT_EQ(testing::compile_error(testing::algorithm(kDeclarations, body)), "") << body;
    EXPECT_EQ(testing::compile_error("procedure p; var v: valuetype; w: paramtype; g: real; s: string; f: boolean;\n"
                                     "begin s := makeformula('ax', ['a'], v); "
                                     "getvalue(s, v.a, v, w.b); g := evaluate(s, s, f, 1 = 1); "
                                     "for v := v.a to v.b do ; end;"),
              "");
}

}  // namespace
}  // namespace qx::lang
