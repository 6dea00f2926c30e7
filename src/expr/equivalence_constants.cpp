// Texts compared by the numbers written in them: the constants of two texts as sets (a list's
// brackets only separating them, ± giving two), the coordinates of a point in order, and
// matrices by their shape and their entries.
#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"
#include "mathtext/codes.h"

namespace qx::expr {

namespace {

using equivalence::Constant;

constexpr std::size_t kConstantsBuffer = 200;
constexpr std::size_t kPointsBuffer = 1000;
constexpr std::size_t kMatrixBuffer = 1000;
constexpr std::size_t kMaxConstants = 50;
constexpr std::size_t kMaxPointEntries = 16;
// The editor makes matrices of up to ten rows and ten columns.
constexpr std::size_t kMaxMatrixSide = 10;
constexpr std::size_t kMaxListEntries = kMaxMatrixSide * kMaxMatrixSide;
// An entry with letters is compared at these settings, letter j taking base + step * j.
constexpr std::pair<double, double> kEntrySettings[] = {{0.731, 0.113}, {-1.467, 0.071}, {2.902, -0.053}};

using Cells = std::vector<std::vector<std::string>>;

bool is_opening_bracket(char c) { return c == '(' || c == '[' || c == '{'; }
bool is_closing_bracket(char c) { return c == ')' || c == ']' || c == '}'; }

// A comma or semicolon that separates items; a comma between a digit and three more is a
// thousands comma, part of the number, as the formula reader takes it.
bool separates_items(std::string_view text, std::size_t i) {
    if (text[i] == ';') return true;
    if (text[i] != ',') return false;
    auto digit = [&text](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    return !(i > 0 && digit(i - 1) && digit(i + 1) && digit(i + 2) && digit(i + 3));
}

// Whether the text between a pair of brackets is one number of its own, as in (3) or [-4]:
// no separator inside, and a value as a formula without letters.
bool holds_one_number(FormulaContext& context, std::string_view inside) {
    for (std::size_t i = 0; i < inside.size(); ++i)
        if (separates_items(inside, i)) return false;
    std::string binding;
    evaluate_formula(context, inside, binding);
    return !context.syntax_error && !context.undefined;
}

// The text with every bracket that does not group one number made a ';': the brackets of a
// list ({1, 2}, (1, 2)), of a relation ((x = 3)) and those without a partner only separate
// the numbers, which the constant scan would otherwise read together with them and lose.
std::string list_brackets_separated(FormulaContext& context, std::string text) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_opening_bracket(text[i])) {
            open.push_back(i);
        } else if (is_closing_bracket(text[i])) {
            if (open.empty()) {
                text[i] = ';';
                continue;
            }
            const std::size_t start = open.back();
            open.pop_back();
            if (!holds_one_number(context, std::string_view(text).substr(start + 1, i - start - 1)))
                text[start] = text[i] = ';';
        }
    }
    for (std::size_t start : open) text[start] = ';';
    return text;
}

// The values of the constants of a text for sameconstants: a ± gives both numbers, so the
// values of the text read with + and with - are gathered, each value kept once.
std::optional<std::vector<double>> constant_set(FormulaContext& context, const std::string& text) {
    const auto plus_minus = static_cast<char>(mathtext::MT_PLUS_MINUS);
    std::vector<std::string> readings = {list_brackets_separated(context, text)};
    if (text.find(plus_minus) != std::string::npos) {
        std::string minus = readings[0];
        std::replace(readings[0].begin(), readings[0].end(), plus_minus, '+');
        std::replace(minus.begin(), minus.end(), plus_minus, '-');
        readings.push_back(std::move(minus));
    }
    std::vector<double> values;
    for (const std::string& reading : readings) {
        const std::optional<std::vector<Constant>> constants = equivalence::scan_constants(context, reading, kMaxConstants);
        if (!constants) return std::nullopt;
        for (const Constant& constant : *constants)
            if (std::none_of(values.begin(), values.end(), [&](double v) { return nearly_equal(v, constant.value); }))
                values.push_back(constant.value);
    }
    return values;
}

std::optional<std::vector<double>> values_of(FormulaContext& context, std::string_view text, std::size_t limit) {
    const std::optional<std::vector<Constant>> constants = equivalence::scan_constants(context, text, limit);
    if (!constants) return std::nullopt;
    std::vector<double> values;
    for (const Constant& constant : *constants) values.push_back(constant.value);
    return values;
}

bool agree_in_order(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!nearly_equal(a[i], b[i])) return false;
    return true;
}

// The coordinates inside a point's first '(' and the matching ')'.
struct PointParts {
    std::string inside;
};

// The parts of the first parenthesised point, with every ',' made a ';' so that commas
// separate coordinates; nothing without such a pair.
std::optional<PointParts> point_parts(std::string text) {
    std::replace(text.begin(), text.end(), ',', ';');
    const std::size_t open = text.find('(');
    if (open == std::string::npos) return std::nullopt;
    const int close = mathtext::match_forward(text, static_cast<int>(open), '(');
    if (close < 0) return std::nullopt;
    const auto end = static_cast<std::size_t>(close);
    return PointParts{text.substr(open + 1, end - open - 1)};
}

// What follows the first matrix structure (its closing code and all before it dropped).
std::string_view after_matrix(std::string_view text) {
    const std::size_t open = text.find(static_cast<char>(mathtext::MT_MATRIX_OPEN));
    if (open == std::string_view::npos) return {};
    const int close = mathtext::match_forward(text, static_cast<int>(open), mathtext::MT_MATRIX_OPEN);
    if (close < 0) return {};
    return text.substr(static_cast<std::size_t>(close) + 1);
}

// A text without a matrix structure is read as a list of numbers: from just after the first
// '(' when there is one, else from the start.
std::string_view list_part(std::string_view text) {
    const std::size_t open = text.find('(');
    return open == std::string_view::npos ? text : text.substr(open + 1);
}

// Whether a cell holds nothing but blanks and empty template slots.
bool is_empty_cell(const std::string& cell) {
    return cell.find_first_not_of(" \x1C") == std::string::npos;
}

// Drops what a Tab or Enter at the end of the editor's matrix template leaves: the empty cells
// that end a row, then the rows left empty at the end of the matrix. An empty cell before a
// filled one stays, and does not read as an entry.
void drop_empty_ends(Cells& rows) {
    for (std::vector<std::string>& row : rows)
        while (!row.empty() && is_empty_cell(row.back())) row.pop_back();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
}

// The cells of the first matrix in the text, row by row: the text between its 0x81 and the
// matching 0x82, rows split at 0x0D and cells at 0x09 outside any structure nested in a cell
// (an integral's limits), without empty cells and rows at the ends. Nothing without a whole
// matrix, without a filled cell, or beyond ten rows or columns.
std::optional<Cells> matrix_cells(std::string_view text) {
    const std::size_t open = text.find(static_cast<char>(mathtext::MT_MATRIX_OPEN));
    if (open == std::string_view::npos) return std::nullopt;
    const int close = mathtext::match_forward(text, static_cast<int>(open), mathtext::MT_MATRIX_OPEN);
    if (close < 0) return std::nullopt;
    Cells rows(1, std::vector<std::string>(1));
    int depth = 0;
    for (std::size_t i = open + 1; i < static_cast<std::size_t>(close); ++i) {
        const auto code = static_cast<mathtext::Code>(text[i]);
        if (code == mathtext::MT_MATRIX_OPEN) ++depth;
        if (code == mathtext::MT_MATRIX_CLOSE) --depth;
        if (depth == 0 && code == mathtext::MT_LINE_BREAK) {
            rows.emplace_back(1);
        } else if (depth == 0 && code == mathtext::MT_CELL_SEP) {
            rows.back().emplace_back();
        } else {
            rows.back().back() += text[i];
        }
    }
    drop_empty_ends(rows);
    if (rows.empty() || rows.size() > kMaxMatrixSide) return std::nullopt;
    for (const std::vector<std::string>& row : rows)
        if (row.size() > kMaxMatrixSide) return std::nullopt;
    return rows;
}

// The values of one entry at the settings of its letters; nothing when it does not parse or
// has no value at one of them.
std::optional<std::vector<double>> entry_values(FormulaContext& context, const std::string& cell) {
    ExprTree tree = parse_formula(context, cell);
    if (context.syntax_error || !tree) return std::nullopt;
    std::vector<double> values;
    for (const auto& [base, step] : kEntrySettings) {
        for (int slot = 0; slot < kVariableCount; ++slot)
            context.variables[static_cast<std::size_t>(slot)] = base + step * slot;
        const double value = evaluate_tree(context, *tree);
        if (context.undefined) return std::nullopt;
        values.push_back(value);
    }
    return values;
}

// Two matrices of the same shape whose entries agree one by one.
bool same_cells(FormulaContext& context, const Cells& a, const Cells& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size()) return false;
        for (std::size_t c = 0; c < a[r].size(); ++c) {
            const std::optional<std::vector<double>> values_a = entry_values(context, a[r][c]);
            const std::optional<std::vector<double>> values_b = entry_values(context, b[r][c]);
            if (!values_a || !values_b || !agree_in_order(*values_a, *values_b)) return false;
        }
    }
    return true;
}

}  // namespace

bool sameconstants(FormulaContext& context, std::string_view first, std::string_view second) {
    const std::optional<std::string> a = equivalence::working_text(first, kConstantsBuffer);
    const std::optional<std::string> b = equivalence::working_text(second, kConstantsBuffer);
    if (!a || !b) return false;
    const std::optional<std::vector<double>> values_a = constant_set(context, *a);
    const std::optional<std::vector<double>> values_b = constant_set(context, *b);
    if (!values_a || !values_b || values_a->empty() || values_b->empty()) return false;
    return match_sets(std::span<const double>(*values_a), std::span<const double>(*values_b),
                      [](double x, double y) { return nearly_equal(x, y); });
}

bool samepoints(FormulaContext& context, std::string_view first, std::string_view second) {
    const std::optional<std::string> a = equivalence::working_text(first, kPointsBuffer);
    const std::optional<std::string> b = equivalence::working_text(second, kPointsBuffer);
    if (!a || !b) return false;
    const std::optional<PointParts> parts_a = point_parts(*a);
    const std::optional<PointParts> parts_b = point_parts(*b);
    if (!parts_a || !parts_b) return false;
    const std::optional<std::vector<double>> values_a = values_of(context, parts_a->inside, kMaxPointEntries);
    const std::optional<std::vector<double>> values_b = values_of(context, parts_b->inside, kMaxPointEntries);
    // Only the first point counts: an answer may name it among other words and points.
    return values_a && values_b && agree_in_order(*values_a, *values_b);
}

bool samematrix(FormulaContext& context, std::string_view first, std::string_view second) {
    const std::optional<std::string> a = equivalence::working_text(first, kMatrixBuffer);
    const std::optional<std::string> b = equivalence::working_text(second, kMatrixBuffer);
    if (!a || !b) return false;
    const auto matrix = static_cast<char>(mathtext::MT_MATRIX_OPEN);
    const bool matrix_a = a->find(matrix) != std::string::npos;
    const bool matrix_b = b->find(matrix) != std::string::npos;
    if (matrix_a != matrix_b) return false;
    if (matrix_a) {
        const std::optional<Cells> cells_a = matrix_cells(*a);
        const std::optional<Cells> cells_b = matrix_cells(*b);
        return cells_a && cells_b && same_cells(context, *cells_a, *cells_b) &&
               equivalence::same_constants_in_order(context, after_matrix(*a), after_matrix(*b));
    }
    const std::optional<std::vector<double>> values_a = values_of(context, list_part(*a), kMaxListEntries);
    const std::optional<std::vector<double>> values_b = values_of(context, list_part(*b), kMaxListEntries);
    return values_a && values_b && agree_in_order(*values_a, *values_b);
}

}  // namespace qx::expr
