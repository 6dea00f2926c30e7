// Texts compared by the numbers written in them: the constants of two texts as sets, the
// coordinates of a point in order, and the entries of a matrix in order.
#include <algorithm>
#include <span>
#include <vector>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "mathtext/codes.h"

namespace qx::expr {

namespace {

using equivalence::Constant;

constexpr std::size_t kConstantsBuffer = 200;
constexpr std::size_t kPointsBuffer = 1000;
constexpr std::size_t kMatrixBuffer = 1000;
constexpr std::size_t kMaxConstants = 50;
constexpr std::size_t kMaxEntries = 16;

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

// The inside of the first '(' and its matching ')', with every ',' made a ';' so that commas
// separate coordinates; nothing without such a pair.
std::optional<std::string> point_inside(std::string text) {
    std::replace(text.begin(), text.end(), ',', ';');
    const std::size_t open = text.find('(');
    if (open == std::string::npos) return std::nullopt;
    const int close = mathtext::match_forward(text, static_cast<int>(open), '(');
    if (close < 0) return std::nullopt;
    return text.substr(open + 1, static_cast<std::size_t>(close) - open - 1);
}

// A matrix is read from just after the first '(' when that stands before the first 0x81 (or
// there is no 0x81), else from the start.
std::string_view matrix_part(std::string_view text) {
    const std::size_t open = text.find('(');
    const std::size_t matrix = text.find(static_cast<char>(mathtext::MT_MATRIX_OPEN));
    if (open != std::string_view::npos && open < matrix) return text.substr(open + 1);
    return text;
}

}  // namespace

bool sameconstants(FormulaContext& context, std::string_view first, std::string_view second) {
    const std::optional<std::string> a = equivalence::working_text(first, kConstantsBuffer);
    const std::optional<std::string> b = equivalence::working_text(second, kConstantsBuffer);
    if (!a || !b) return false;
    const std::optional<std::vector<double>> values_a = values_of(context, *a, kMaxConstants);
    const std::optional<std::vector<double>> values_b = values_of(context, *b, kMaxConstants);
    if (!values_a || !values_b || values_a->empty() || values_b->empty()) return false;
    return match_sets(std::span<const double>(*values_a), std::span<const double>(*values_b),
                      [](double x, double y) { return nearly_equal(x, y); });
}

bool samepoints(FormulaContext& context, std::string_view first, std::string_view second) {
    const std::optional<std::string> a = equivalence::working_text(first, kPointsBuffer);
    const std::optional<std::string> b = equivalence::working_text(second, kPointsBuffer);
    if (!a || !b) return false;
    const std::optional<std::string> inside_a = point_inside(*a);
    const std::optional<std::string> inside_b = point_inside(*b);
    if (!inside_a || !inside_b) return false;
    const std::optional<std::vector<double>> values_a = values_of(context, *inside_a, kMaxEntries);
    const std::optional<std::vector<double>> values_b = values_of(context, *inside_b, kMaxEntries);
    return values_a && values_b && agree_in_order(*values_a, *values_b);
}

bool samematrix(FormulaContext& context, std::string_view first, std::string_view second) {
    const std::optional<std::string> a = equivalence::working_text(first, kMatrixBuffer);
    const std::optional<std::string> b = equivalence::working_text(second, kMatrixBuffer);
    if (!a || !b) return false;
    const std::optional<std::vector<double>> values_a = values_of(context, matrix_part(*a), kMaxEntries);
    const std::optional<std::vector<double>> values_b = values_of(context, matrix_part(*b), kMaxEntries);
    return values_a && values_b && agree_in_order(*values_a, *values_b);
}

}  // namespace qx::expr
