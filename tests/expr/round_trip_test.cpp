// Generated formulas: every accepted text, simplified and printed, reads back as a formula with
// the same value, and random code sequences are parsed without reading or writing out of
// bounds (the suite also runs under the sanitizers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "expr/expr.h"
#include "expr_test_helpers.h"
#include "platform/random.h"

namespace qx::expr {
namespace {

class FormulaGenerator {
public:
    explicit FormulaGenerator(std::uint32_t seed) { random_.seed(seed); }

    // A formula of the given depth built from the structures the parser reads, kept to values
    // that a printed nine-decimal numeral still represents closely.
    std::string formula(int depth) {
        if (depth <= 0 || pick(4) == 0) return atom();
        const std::string a = formula(depth - 1);
        const std::string b = formula(depth - 1);
        switch (pick(19)) {
            case 0: return a + "+" + b;
            case 1: return a + "-" + b;
            case 2: return a + "(" + b + ")";
            case 3: return a + "*" + b;
            case 4: return a + "/" + b;
            case 5: return "(" + a + ")" SUP + atom() + SUB;
            case 6: return "\x1D\xDB" + a + "\xDD/\xDB" + b + "\xDD";
            case 7: return "\x40\xFB" + a + "\xFD";
            case 8: return "|" + a + "|";
            case 9: return "(" + a + ")" FACT;
            case 10: return "sin " + a;
            case 11: return "cos" SUP + atom() + SUB " " + a;
            case 12: return "ln(" + a + ")";
            case 13: return "arctan(" + a + ")";
            case 14: return "\xBA\x81" + a + "\r" + b + " dx\r0\x82";
            case 15: return "tan" SUP "-1" SUB " " + a;
            case 16: return "-" + a;
            case 17: return "cos(" + a + ")" SUP + atom() + SUB;
            default: return a + " - (" + b + ")";
        }
    }

    std::string bytes(int length) {
        static const std::string alphabet =
            std::string("0123456789.,+-*/^_()[]{}|~\\`xyedDsinEXcotalgpr ") +
            "\x1D\xDB\xDD\x1E\x1F\x40\xFB\xFD\xFF\xBA\x81\x82\r\x1C";
        std::string text;
        for (int i = 0; i < length; ++i)
            text += alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
        return text;
    }

private:
    std::string atom() {
        static const char* const atoms[] = {"x", "y", "2", "3", "0",  "1",    "0.5",
                                            "~", "e", "E", "n", "12", "1,000"};
        return atoms[pick(13)];
    }
    int pick(int n) { return random_.next() % n; }

    RandomGenerator random_;
};

struct Evaluation {
    bool syntax_error;
    bool undefined;
    double value;
};

Evaluation evaluate(const std::string& formula) {
    FormulaContext context;
    std::string binding = "x=0.7,y=1.3,n=2,e=0.4";
    const double value = evaluate_formula(context, formula, binding);
    return {context.syntax_error, context.undefined, value};
}

std::string simplified_print(const std::string& formula) {
    FormulaContext context;
    ExprTree tree = parse_formula(context, formula);
    simplify_tree(tree);
    std::string out;
    print_formula(*tree, out);
    return out;
}

TEST(RoundTrip, PrintedFormulasKeepTheirValues) {
    FormulaGenerator generator(7);
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string formula = generator.formula(1 + i % 4);
        const Evaluation original = evaluate(formula);
        if (original.syntax_error) continue;  // a sub-formula past its buffer's capacity
        const std::string printed = simplified_print(formula);
        const Evaluation again = evaluate(printed);
        ASSERT_FALSE(again.syntax_error)
            << testing::visible(formula) << " printed as " << testing::visible(printed);
        if (original.undefined) continue;  // the passes may drop an undefined factor of 0
        ++compared;
        EXPECT_FALSE(again.undefined) << testing::visible(formula);
        EXPECT_NEAR(again.value, original.value, 1e-6 * std::max(1.0, std::fabs(original.value)))
            << testing::visible(formula) << " printed as " << testing::visible(printed);
    }
    EXPECT_GT(compared, 1000);
}

TEST(RoundTrip, RandomCodesNeverOverrun) {
    FormulaGenerator generator(11);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = generator.bytes(i % 48);
        FormulaContext context;
        ExprTree tree = parse_formula(context, text);
        if (context.syntax_error || !tree) continue;
        evaluate_tree(context, *tree);
        simplify_tree(tree);
        std::string out;
        print_formula(*tree, out);
        parse_formula(context, out);
        EXPECT_FALSE(context.syntax_error)
            << testing::visible(text) << " printed as " << testing::visible(out);
    }
}

}  // namespace
}  // namespace qx::expr
