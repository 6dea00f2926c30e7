// The comparison built-ins as grading routines call them: small programs run through the
// interpreter, with what they leave in text1 (or the message they end with).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/run_helper.h"
#include "platform/random.h"

namespace qx::lang {
namespace {

using testing::ProgramCase;

// The variables every program of this table may use.
const std::string kEquivalenceDeclarations =
    "i, n: integer; r: real; f: boolean; s, t: string; "
    "sa, sb: array[1..3] of string; ra, rb: array[1..3] of real; ia, ib: array[1..12] of integer;";

std::string run_body(const std::string& body) { return testing::run_body(kEquivalenceDeclarations, body); }

void expect_all(const std::vector<ProgramCase>& cases) {
    for (const ProgramCase& c : cases) EXPECT_EQ(run_body(c.body), c.expected) << c.body;
}

// Shows a boolean as T or F after the statements that set f.
std::string verdict(const std::string& statements) {
    return statements + " if f then text1 := text1 + 'T' else text1 := text1 + 'F';";
}

TEST(BuiltinEquivalence, FormulaTestsGiveTruthValues) {
    expect_all({
        {verdict("f := sameexpres('x' + #30 + '2' + #31 + '-1', '(x-1)(x+1)');"), "T"},
        {verdict("f := sameexpres(' x', '-x');"), "F"},
        {verdict("f := sameexpres('2x+', '2x');"), "F"},
        {verdict("f := samefactors('2(x+1)', '2x+2');"), "T"},
        {verdict("f := samefactors('x' + #30 + '2' + #31 + '-1', '(x-1)(x+1)');"), "F"},
        {verdict("f := samedintegrals(#186 + #129 + '1' + #13 + 'x dx' + #13 + '0' + #130, '0.5');"), "T"},
        {verdict("f := isreduced('6/8'); f := not f and isreduced('3/4');"), "T"},
        {verdict("f := samelinequat('2x+4y=6', 'x+2y=3');"), "T"},
        {verdict("f := samelinearsys('x+y=3, x-y=1', '2x=4, y=1');"), "T"},
        {verdict("f := sameintervals('[1,2)[2,3]', '[1,3]');"), "T"},
        {verdict("f := sameinequal('x>3', '3<x');"), "T"},
        {verdict("f := sameconstants('x=3 or x=-2', 'x=-2, x=3');"), "T"},
        {verdict("f := samepoints('(1,2)', '(2,1)');"), "F"},
        {verdict("f := samematrix(#129 + '1' + #9 + '2' + #130, #129 + '1' + #9 + '2' + #130);"), "T"},
        {verdict("f := eq(500.0, 500.9); f := f and not eq(500.0, 501.5);"), "T"},
    });
}

// Texts stored by markup and relations typed from the keyboard reach the built-ins as the
// editor's texts do.
TEST(BuiltinEquivalence, MarkupAndTypedRelationsAreRead) {
    expect_all({
        {verdict("s ::= '$$[2x]/[4]$$'; f := isreduced(s);"), "F"},
        {verdict("s ::= '$$[x]/[y]$$'; f := isreduced(s);"), "T"},
        {verdict("s ::= '$$[\\sqrt{2}]/[2]$$'; f := isreduced(s);"), "T"},
        {verdict("s ::= '\\pm 3'; f := sameconstants(s, '3 or -3');"), "T"},
        {verdict("s ::= '{1, 2}'; f := sameconstants(s, '2, 1');"), "T"},
        {verdict("s ::= 'x \\ne 3'; f := sameinequal('x<3 or x>3', s);"), "T"},
        {verdict("s ::= 'x \\ge 3'; f := sameinequal('x>=3', s) and sameinequal('3=<x', s);"), "T"},
        {verdict("f := sameinequal('x!=3', 'x<>3') and not sameinequal('x!=3', 'x<3');"), "T"},
        {verdict("f := sameinequal('x+1>x', 'all') and sameinequal('x>x+1', 'null');"), "T"},
        {verdict("s ::= '$$[(x+1)(x-2)]/[3]$$'; f := samefactors(s, '(x-2)(x+1)/3');"), "T"},
        {verdict("f := samefactors('(a+1)(a-1)', 'a' + #30 + '2' + #31 + '-1');"), "F"},
    });
}

TEST(BuiltinEquivalence, ArraysCompareAsSetsOfTheirFirstElements) {
    expect_all({
        {verdict("ra[1] := 1; ra[2] := 2; ra[3] := 3; rb[1] := 3; rb[2] := 2; rb[3] := 1; "
                 "f := equalr(ra, rb, 3, 3);"),
         "T"},
        {verdict("ra[1] := 1; ra[2] := 2; rb[1] := 1; f := equalr(ra, rb, 2, 1);"), "F"},
        {verdict("sa[1] := 'a'; sb[1] := 'A'; f := equals(sa, sb, 1, 1);"), "F"},
        {verdict("sa[1] := 'ab'; sa[2] := 'c'; sb[1] := 'c'; sb[2] := 'ab'; f := equals(sa, sb, 2, 2);"), "T"},
        {verdict("ia[1] := 4; ia[2] := 4; ib[1] := 4; f := equali(ia, ib, 2, 1);"), "T"},
        // More elements than an array holds, or than the sets may hold, never match.
        {verdict("f := equali(ia, ib, 13, 1);"), "F"},
        {verdict("f := equali(ia, ib, 11, 11);"), "F"},
        {verdict("f := equali(ia, ib, 10, 10);"), "T"},
    });
}

TEST(BuiltinEquivalence, CleancKeepsTheFirstConstant) {
    expect_all({
        {"s := #133 + 'x =' + #134 + ' 2*3.5 cm'; cleanc(s); text1 := s;", "2*3.5"},
        {"sa[2] := 'no number'; cleanc(sa[2]); text1 := sa[2] + '.';", "."},
    });
}

TEST(BuiltinEquivalence, AGradingRoutineSetsResultAndMessage) {
    expect_all({
        {"s := 'x' + #30 + '2' + #31 + '-1'; if samefactors(s, '(x-1)(x+1)') then text1 := 'T' "
         "else if sameexpres(s, '(x+1)(x-1)') then text1 := '5 Factor it.' else text1 := 'F';",
         "5 Factor it."},
    });
}

TEST(BuiltinEquivalence, TheLaterBuiltinsTakeTextsAndGiveBooleans) {
    expect_all({
        {verdict("f := isexpanded(s) or isfactored(s) or isonefraction(s) or isrationalized(s) or "
                 "issimplestroot(s) or isexact(s); f := f or not f;"),
         "T"},
        {verdict("f := sameantideriv(s, t) or samelist(s, t); f := f or not f;"), "T"},
        // samenumber's tolerance may be written as an integer or a real.
        {verdict("f := samenumber(s, t, 0) or samenumber(s, t, 0.01); f := f or not f;"), "T"},
    });
    const ProgramCase refused[] = {
        {"f := isexact(s, t);", "An argument has the wrong data type."},
        {"f := samelist(s, 1);", "An argument has the wrong data type."},
        {"f := samenumber(s, t);", "An argument has the wrong data type."},
        {"i := isfactored(s);", "This assignment is not possible."},
    };
    for (const ProgramCase& c : refused) EXPECT_NE(run_body(c.body).find(c.expected), std::string::npos) << c.body;
}

// Each form test, once on the question typed back and once on the form it asks for, with the
// texts stored through the markup as a problem stores them.
TEST(BuiltinEquivalence, FormTestsJudgeTheFormAsked) {
    expect_all({
        {verdict("s ::= '(x+3)^{2}'; t ::= 'x^{2}+6x+9'; f := not isexpanded(s) and isexpanded(t);"), "T"},
        {verdict("s := '(7x-35)(x+5)'; t := '7(x-5)(x+5)'; f := not isfactored(s) and isfactored(t);"), "T"},
        {verdict("s ::= '{1 \\over x-4}+{1 \\over x+1}'; t ::= '{2x-3 \\over (x-4)(x+1)}'; "
                 "f := not isonefraction(s) and isonefraction(t);"),
         "T"},
        {verdict("s ::= '{1 \\over \\sqrt{2}}'; t ::= '{\\sqrt{2} \\over 2}'; "
                 "f := not isrationalized(s) and isrationalized(t);"),
         "T"},
        {verdict("s ::= '\\sqrt{48}'; t ::= '4\\sqrt{3}'; f := not issimplestroot(s) and issimplestroot(t);"), "T"},
        {verdict("f := not isexact('0.5') and isexact('1/2');"), "T"},
        {"s ::= '$x^7 \\cdot x^7$'; if sameexpres(s, 'x' + #30 + '14' + #31) and not isexpanded(s) then "
         "text1 := '5 Multiply the powers out.' else text1 := 'T';",
         "5 Multiply the powers out."},
    });
}

TEST(BuiltinEquivalence, AntiderivativesListsAndNumbers) {
    expect_all({
        {verdict("f := sameantideriv('x' + #30 + '2' + #31 + '/2 + C', '(x' + #30 + '2' + #31 + '+1)/2');"), "T"},
        {verdict("f := sameantideriv('x' + #30 + '2' + #31, 'x' + #30 + '3' + #31 + '/3');"), "F"},
        {verdict("f := samelist('x = 1 or x = 3', '3, 1');"), "T"},
        // ' 2' with its blank: '2' alone is a char.
        {verdict("f := samelist('2, 2', ' 2');"), "F"},
        {verdict("f := samenumber('1/2', '0.5', 0) and not samenumber('0.333', '1/3', 0);"), "T"},
        {verdict("r := 0.001; f := samenumber('0.333', '1/3', r);"), "T"},
        // Texts stored by markup reach them as the editor would write them.
        {verdict("s ::= '$$x = \\pm 2$$'; f := samelist(s, '-2; 2');"), "T"},
        {verdict("s ::= '$$[x^2]/[2] + K$$'; f := sameantideriv(s, 'x' + #30 + '2' + #31 + '/2 - 7');"), "T"},
        {verdict("s ::= '$$2\\pi$$'; f := samenumber(s, '6.283185307179586', 0);"), "T"},
    });
}

// An integral as the editor's F7 template leaves it: upper limit, integrand with "dx", lower
// limit, each typed into its slot.
std::string typed_integral(const std::string& upper, const std::string& integrand, const std::string& lower) {
    return "#186 + #129 + " + upper + " + #13 + " + integrand + " + 'dx' + #13 + " + lower + " + #130";
}

TEST(BuiltinEquivalence, MarkupIntegralsMatchTypedOnes) {
    const std::string x_squared = "'x' + #30 + '2' + #31";
    const std::string typed = typed_integral("'2'", x_squared, "'0'");
    expect_all({
        // The key written with the markup's differential or a plain d, the answer typed.
        {verdict("s ::= '\\int^{2}_{0}{x^{2} \\dif x}'; f := samedintegrals(s, " + typed + ");"), "T"},
        {verdict("s ::= '\\int^{2}_{0}{x^{2}\\dif x}'; f := samedintegrals(" + typed + ", s);"), "T"},
        {verdict("s ::= '\\int_{0}^{2}{x^{2}dx}'; f := samedintegrals(s, " + typed + ");"), "T"},
        {verdict("s ::= '\\int^{2}_{0}{x^{2} \\dif x}'; f := samedintegrals(s, '8/3');"), "T"},
        {verdict("s ::= '\\int^{2}_{0}{x^{3} \\dif x}'; f := samedintegrals(s, " + typed + ");"), "F"},
        // An infinite limit written with the markup's infinity sign.
        {verdict("s ::= '\\int^{\\inf}_{0}{e^{-x} \\dif x}'; f := samedintegrals(s, '1.0');"), "T"},
        // A divergent integral matches nothing, not even 0.
        {verdict("s ::= '\\int^{1}_{-1}{\\over{1}{x} \\dif x}'; f := samedintegrals(s, '0.0');"), "F"},
        {verdict("s ::= '\\int^{1}_{-1}{\\over{1}{x} \\dif x}'; f := samedintegrals(s, s);"), "F"},
    });
}

TEST(BuiltinEquivalence, TestPointsLeaveTheRunsGeneratorAlone) {
    // sameexpres and samedintegrals take their test points from fixed tables, so that a verdict
    // is the same at every clock; the draw after them is the run's first.
    RandomGenerator expected;
    expected.seed(static_cast<uint32_t>(testing::kTestClock) & 0xFFFF);
    EXPECT_EQ(run_body("f := sameexpres(' x', ' x'); f := samedintegrals(' x', ' x'); text1 := st(randint(0, 32767));"),
              std::to_string(expected.next()));
}

}  // namespace
}  // namespace qx::lang
