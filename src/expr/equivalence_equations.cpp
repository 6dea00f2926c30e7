// Equations compared through their difference formulas l-(r): samelinequat asks two equations
// for proportional differences at three points; samelinearsys reduces two systems of linear
// equations to reduced row echelon form and compares the forms.
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"
#include "mathtext/codes.h"

namespace qx::expr {

namespace {

using equivalence::LetterSet;

constexpr std::size_t kEquationBuffer = 200;
constexpr std::size_t kSystemBuffer = 500;
constexpr double kAbsoluteTolerance = 1e-5;
constexpr const char* kEquationPoints[] = {"x=1.231,y=1.312", "x=-2.467,y=2.045", "x=-3.556,y=3.902"};
constexpr std::size_t kMaxEquations = 10;
// The columns of a system: one per letter a..z, then the constants.
constexpr std::size_t kConstantColumn = kVariableCount;
constexpr std::size_t kColumns = kVariableCount + 1;
constexpr double kEliminationResidue = 1e-9;
// Letter j takes base + step * j at each of the points where linearity is checked.
constexpr std::pair<double, double> kLinearityPoints[] = {{1.5, 0.25}, {-2.0, -0.5}};

// The equation l = r as the formula l-(r), split at its first '='; nothing without one.
std::optional<std::string> difference_formula(std::string_view equation) {
    const std::size_t equals = equation.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return std::string(equation.substr(0, equals)) + "-(" + std::string(equation.substr(equals + 1)) + ")";
}

struct PointValue {
    double value = 0.0;
    bool usable = false;  // defined and without a syntax error
};

PointValue value_at(FormulaContext& context, const std::string& formula, const char* point) {
    std::string binding = point;
    const double value = evaluate_formula(context, formula, binding);
    return {value, !context.syntax_error && !context.undefined};
}

using Row = std::vector<double>;

// Whether a part holds nothing but blanks and empty template slots.
bool is_empty_part(const std::string& part) {
    return part.find_first_not_of(" \x1C") == std::string::npos;
}

// The equations of a system, however it is written: one a line, separated by commas, or in the
// editor's system template, whose brace and matrix codes enclose rows of one equation each.
// The cells of a row (Tab lines up the parts of an equation) are joined into one equation.
// Empty parts, blank or holding only a template's empty slot, are skipped, so that a Tab or
// Enter at the end of the template, or a row of it left empty, changes nothing.
std::vector<std::string> equations_of(std::string_view text) {
    std::vector<std::string> equations(1);
    std::string cell;
    const auto end_cell = [&] {
        if (!is_empty_part(cell)) equations.back() += cell;
        cell.clear();
    };
    for (char c : text) {
        const auto code = static_cast<mathtext::Code>(c);
        if (code == mathtext::MT_BRACE_OPEN || code == mathtext::MT_BRACE_CLOSE || code == mathtext::MT_MATRIX_OPEN ||
            code == mathtext::MT_MATRIX_CLOSE)
            continue;
        if (code == mathtext::MT_CELL_SEP) {
            end_cell();
        } else if (code == mathtext::MT_LINE_BREAK || c == '\n' || c == ',') {
            end_cell();
            if (!equations.back().empty()) equations.emplace_back();
        } else {
            cell += c;
        }
    }
    end_cell();
    std::erase_if(equations, [](const std::string& e) { return is_empty_part(e); });
    return equations;
}

// Whether the difference formula is the linear one its row describes: at two further points,
// each letter given a value of its own, its value is what the coefficients and the constant
// give. x² = 1 would otherwise read as x = 1.
bool is_linear(FormulaContext& context, ExprNode& tree, const LetterSet& letters, const Row& row) {
    for (const auto& [base, step] : kLinearityPoints) {
        double expected = -row[kConstantColumn];
        context.variables.fill(0.0);
        for (std::size_t letter = 0; letter < kVariableCount; ++letter) {
            if (!letters[letter]) continue;
            const double value = base + step * static_cast<double>(letter);
            context.variables[letter] = value;
            expected += row[letter] * value;
        }
        const double actual = evaluate_tree(context, tree);
        if (context.undefined || !nearly_equal(expected, actual)) return false;
    }
    return true;
}

// The rows of a system: the coefficient of every letter the text uses and the constant (minus
// the difference formula's value at zero). Nothing when an equation lacks '=', does not parse
// or has no value at zero, or there are more than ten.
std::optional<std::vector<Row>> system_rows(FormulaContext& context, std::string_view text, LetterSet& letters) {
    equivalence::note_letters(text, letters);
    std::vector<Row> rows;
    for (const std::string& equation : equations_of(text)) {
        if (rows.size() == kMaxEquations) return std::nullopt;
        const std::optional<std::string> formula = difference_formula(equation);
        if (!formula) return std::nullopt;
        ExprTree tree = parse_formula(context, *formula);
        if (context.syntax_error || !tree) return std::nullopt;
        context.variables.fill(0.0);
        const double at_zero = evaluate_tree(context, *tree);
        if (context.undefined) return std::nullopt;
        Row row(kColumns, 0.0);
        row[kConstantColumn] = -at_zero;
        for (std::size_t letter = 0; letter < kVariableCount; ++letter) {
            if (!letters[letter]) continue;
            context.variables.fill(0.0);
            context.variables[letter] = 1.0;
            // An undefined value counts as 0, as the evaluator gives it.
            row[letter] = evaluate_tree(context, *tree) - at_zero;
        }
        if (!is_linear(context, *tree, letters, row)) return std::nullopt;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Reduces the rows over the used letter columns in alphabetical order; gives the number of
// pivot rows, which stand first. A pivot is the first remaining entry that is not 0.
std::size_t reduce_rows(std::vector<Row>& rows, const LetterSet& letters) {
    std::size_t pivots = 0;
    for (std::size_t column = 0; column < kVariableCount; ++column) {
        if (!letters[column]) continue;
        std::size_t pivot = pivots;
        while (pivot < rows.size() && rows[pivot][column] == 0.0) ++pivot;
        if (pivot == rows.size()) continue;
        std::swap(rows[pivot], rows[pivots]);
        Row& top = rows[pivots];
        const double divisor = top[column];
        for (double& entry : top) entry /= divisor;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r == pivots) continue;
            const double factor = rows[r][column];
            if (factor == 0.0) continue;
            for (std::size_t c = 0; c < kColumns; ++c) {
                rows[r][c] -= factor * top[c];
                // What elimination leaves of a cancelled entry is rounding, not a coefficient:
                // 0.3 - 3 * 0.1 must not become a pivot of its own.
                if (std::fabs(rows[r][c]) < kEliminationResidue) rows[r][c] = 0.0;
            }
        }
        ++pivots;
    }
    return pivots;
}

// A reduced system without a solution: a row without pivot that still says 0 = c, c not 0.
bool inconsistent(const std::vector<Row>& rows, std::size_t pivots) {
    for (std::size_t r = pivots; r < rows.size(); ++r)
        if (std::fabs(rows[r][kConstantColumn]) >= kEliminationResidue) return true;
    return false;
}

}  // namespace

bool samelinequat(FormulaContext& context, std::string_view first, std::string_view second) {
    const std::optional<std::string> a = equivalence::working_text(first, kEquationBuffer);
    const std::optional<std::string> b = equivalence::working_text(second, kEquationBuffer);
    if (!a || !b) return false;
    const std::optional<std::string> f = difference_formula(*a);
    const std::optional<std::string> g = difference_formula(*b);
    if (!f || !g) return false;
    PointValue fk[3];
    PointValue gk[3];
    for (int point = 0; point < 3; ++point) {
        fk[point] = value_at(context, *f, kEquationPoints[point]);
        gk[point] = value_at(context, *g, kEquationPoints[point]);
    }
    if (!fk[0].usable || !gk[0].usable) return false;
    // The differences are compared as multiples of their values at a reference point: the
    // first point that lies on neither line. A point on one line only tells them apart; one on
    // both (x = 1.231 against 2x = 2.462) says nothing, and the next point is taken.
    int reference = 0;
    const auto vanishes = [](const PointValue& v) { return std::fabs(v.value) < kAbsoluteTolerance; };
    while (reference < 3 && vanishes(fk[reference]) && vanishes(gk[reference])) ++reference;
    if (reference == 3 || !fk[reference].usable || !gk[reference].usable) return false;
    if (vanishes(fk[reference]) || vanishes(gk[reference])) return false;
    // At the other points an undefined value counts as 0, as the evaluator gives it.
    for (int point = 0; point < 3; ++point) {
        if (point == reference) continue;
        if (!nearly_equal(fk[point].value * gk[reference].value, gk[point].value * fk[reference].value)) return false;
    }
    return true;
}

bool samelinearsys(FormulaContext& context, std::string_view first, std::string_view second) {
    const std::optional<std::string> a = equivalence::working_text(first, kSystemBuffer);
    const std::optional<std::string> b = equivalence::working_text(second, kSystemBuffer);
    if (!a || !b) return false;
    LetterSet letters_a{};
    LetterSet letters_b{};
    std::optional<std::vector<Row>> rows_a = system_rows(context, *a, letters_a);
    if (!rows_a) return false;
    std::optional<std::vector<Row>> rows_b = system_rows(context, *b, letters_b);
    if (!rows_b) return false;
    // The letter a is not part of this test; b to z must be used alike.
    for (std::size_t letter = 1; letter < kVariableCount; ++letter)
        if (letters_a[letter] != letters_b[letter]) return false;
    const std::size_t pivots_a = reduce_rows(*rows_a, letters_a);
    const std::size_t pivots_b = reduce_rows(*rows_b, letters_b);
    // Systems without a solution have the same (empty) set of solutions, and differ from any
    // system that has one, whatever their pivot rows say.
    const bool none_a = inconsistent(*rows_a, pivots_a);
    const bool none_b = inconsistent(*rows_b, pivots_b);
    if (none_a || none_b) return none_a == none_b;
    if (pivots_a != pivots_b) return false;
    for (std::size_t r = 0; r < pivots_a; ++r) {
        for (std::size_t column = 0; column < kColumns; ++column) {
            if (column != kConstantColumn && !letters_a[column]) continue;
            if (!nearly_equal((*rows_a)[r][column], (*rows_b)[r][column])) return false;
        }
    }
    return true;
}

}  // namespace qx::expr
