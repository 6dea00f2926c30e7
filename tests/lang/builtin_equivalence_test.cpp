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

TEST(BuiltinEquivalence, TestPointsDrawFromTheRunsGenerator) {
    // sameexpres of x and x (written with a blank: 'x' alone is a char) draws one value for
    // each of its thirty test points, three around each of the ten centres.
    RandomGenerator expected;
    expected.seed(static_cast<uint32_t>(testing::kTestClock) & 0xFFFF);
    for (int i = 0; i < 30; ++i) expected.next();
    EXPECT_EQ(run_body("f := sameexpres(' x', ' x'); text1 := st(randint(0, 32767));"),
              std::to_string(expected.next()));
}

}  // namespace
}  // namespace qx::lang
