// The test points of sameexpres: fixed tables, the same for every run, so that a verdict never
// depends on a random draw. Every letter a formula reads has its own row of values; a row is
// the same set of values in an order and with a small jitter of its own, so that the letters
// of a point differ from one another and meet in every combination of sign and size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "expr/compiled_formula.h"
#include "expr/expr_node.h"

namespace qx::expr::equivalence {

inline constexpr int kTablePoints = kBlockPoints;
using PointRow = std::array<double, kTablePoints>;
using PointTable = std::array<PointRow, kVariableCount>;

namespace points_detail {

// The magnitudes of the points on each side of 0: one so near 0 that a small added constant
// shows (x + 0.000001 is not x), dense from 0.03 to 3, where most formulas of a course change,
// then far enough out (beyond 1000) that a difference that shows only for large values, as
// between |x − 50| and 50 − x, is met. None is a simple number, so that gaps at single points
// (x = 1 in (x² − 1)/(x − 1)) and the poles of tan x are never met.
inline constexpr std::array<double, kTablePoints / 2> kMagnitudes = {
    0.000093, 0.031, 0.075, 0.14, 0.23, 0.37, 0.55, 0.8, 1.17, 1.7, 2.6, 4.3, 8.3, 21, 67, 1370};

// Whole numbers for formulas with a factorial: 0 to 13 (where the factorial has values) twice
// over, and further numbers up to 25 for factorials of shifted arguments such as (n − 15)!.
inline constexpr PointRow kWholeNumbers = {0, 1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                           0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 25};
// The second table, searched when the first gives too few points with values.
inline constexpr PointRow kFurtherWholeNumbers = {16, 17, 18, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33,
                                                  34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49};

// A fixed linear congruential sequence: the order and the jitter of each row.
struct Sequence {
    std::uint32_t state;
    constexpr std::uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // A number in [-1, 1).
    constexpr double signed_unit() { return static_cast<double>(next()) / 8388608.0 - 1.0; }
};

// The order of row `letter`: the first row keeps the table's order, the others are shuffled.
constexpr std::array<int, kTablePoints> row_order(int letter) {
    std::array<int, kTablePoints> order{};
    for (int p = 0; p < kTablePoints; ++p) order[static_cast<std::size_t>(p)] = p;
    Sequence sequence{0x9E3779B9u * static_cast<std::uint32_t>(letter + 1)};
    for (int p = kTablePoints - 1; p > 0 && letter > 0; --p) {
        const auto q = static_cast<std::size_t>(sequence.next() % static_cast<std::uint32_t>(p + 1));
        const int kept = order[static_cast<std::size_t>(p)];
        order[static_cast<std::size_t>(p)] = order[q];
        order[q] = kept;
    }
    return order;
}

// Point p of the first row is the magnitude p / 2, positive at even p and negative at odd p,
// each moved by up to 6 % of itself.
constexpr PointTable real_table() {
    constexpr double kJitter = 0.06;
    PointTable table{};
    for (int letter = 0; letter < kVariableCount; ++letter) {
        const std::array<int, kTablePoints> order = row_order(letter);
        Sequence jitter{0x85EBCA6Bu + 7u * static_cast<std::uint32_t>(letter)};
        for (int p = 0; p < kTablePoints; ++p) {
            const int place = order[static_cast<std::size_t>(p)];
            const double magnitude = kMagnitudes[static_cast<std::size_t>(place / 2)];
            const double sign = place % 2 == 0 ? 1.0 : -1.0;
            table[static_cast<std::size_t>(letter)][static_cast<std::size_t>(p)] =
                sign * magnitude * (1.0 + kJitter * jitter.signed_unit());
        }
    }
    return table;
}

constexpr PointTable whole_table(const PointRow& numbers) {
    PointTable table{};
    for (int letter = 0; letter < kVariableCount; ++letter) {
        const std::array<int, kTablePoints> order = row_order(letter);
        for (int p = 0; p < kTablePoints; ++p)
            table[static_cast<std::size_t>(letter)][static_cast<std::size_t>(p)] =
                numbers[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])];
    }
    return table;
}

}  // namespace points_detail

// Row k holds the values of the k-th letter a pair reads (in alphabetical order).
inline constexpr PointTable kRealPoints = points_detail::real_table();
inline constexpr PointTable kWholeNumberPoints = points_detail::whole_table(points_detail::kWholeNumbers);
inline constexpr PointTable kFurtherWholeNumberPoints =
    points_detail::whole_table(points_detail::kFurtherWholeNumbers);

}  // namespace qx::expr::equivalence
