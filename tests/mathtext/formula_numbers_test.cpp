// The number routines of the formula texts (rounding, gcd, fractions, alternate digits,
// significant digits, convergents) and the random choices, as tables of arguments and results.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "math_text_builder.h"
#include "mathtext/formula_routines.h"
#include "platform/platform.h"

namespace qx::mathtext {
namespace {

using namespace qx::mathtext::testing;

TEST(FormulaNumbers, RoundGcdFractionAndAlternateDigits) {
    for (auto [x, expected] : std::vector<std::pair<double, int>>{
             {2.5, 3}, {-2.5, -2}, {-0.7, -1}, {2.49, 2}, {0.0, 0}, {32767.4, 32767}, {32768.0, -32768}, {NAN, 0}})
        EXPECT_EQ(round_half_up(x), expected) << x;

    for (auto [a, b, expected] : std::vector<std::array<int, 3>>{
             {0, -4, 4}, {12, 18, 6}, {-12, 18, 6}, {12, -18, 6}, {7, 0, 7}, {0, 0, 0}, {17, 5, 1}})
        EXPECT_EQ(greatest_common_divisor(a, b), expected) << a << " " << b;

    struct FractionCase {
        int a;
        char separator;
        int b;
        std::string expected;
    };
    for (const FractionCase& c : std::vector<FractionCase>{
             {6, '/', -8, "-3/4"}, {6, '/', 3, "2"}, {-4, '/', 2, "-2"}, {0, '/', 5, "0"}, {0, '/', -5, "0"},
             {5, '/', 0, ""}, {1, 'x', 2, frac("1", "2")}, {-6, '-', -8, frac("3", "4")},
             {6, '-', -8, "-" + frac("3", "4")}, {-32768, '/', 2, "-16384"}})
        EXPECT_EQ(fraction_text(c.a, static_cast<Code>(c.separator), c.b), c.expected) << c.a << c.separator << c.b;

    EXPECT_EQ(alternate_digits(12), "\x11\x12");
    EXPECT_EQ(alternate_digits(907), "\x19\x10\x17");
    EXPECT_EQ(alternate_digits(-5), "-\x15");
}

TEST(FormulaNumbers, FormatsSignificantDigits) {
    for (auto [x, n, expected] : std::vector<std::tuple<double, int, std::string>>{
             {3.14159, 4, "3.142"},
             {1234.5, 4, "1234"},
             {-1234.5, 4, "-1234"},
             {123456.7, 4, "123456"},
             {0.012346, 4, "0.01235"},
             {0.00000001, 4, "0"},
             {-2.5, 4, "-2.500"},
             {7.0, 4, "7.000"},
             {0.00000015, 4, "0.0000001500"},
             {99.99, 2, "99"},
             {1e20, 4, "100000000000000000000"},
         })
        EXPECT_EQ(format_significant(x, n), expected) << x;
    // A value far past the range of a long is written whole, all its 301 digits.
    const std::string huge = format_significant(-1e300, 4);
    EXPECT_EQ(huge.size(), 302u);
    EXPECT_EQ(huge.substr(0, 20), "-1000000000000000052");
}

TEST(FormulaNumbers, ConvergentsGiveTheBestSmallFraction) {
    for (auto [x, expected] : std::vector<std::pair<double, std::string>>{
             {0.75, frac("3", "4")},
             {-2.0, "-2"},
             {0.0, "0"},
             {-1.5, "-" + frac("3", "2")},
             {0.333333, frac("1", "3")},            // the remainder is below 1/32767
             {3.141592653589793, frac("355", "113")},  // the next convergent overflows
             {std::sqrt(2.0), frac("19601", "13860")},
             {2.0 / 7.0, frac("2", "7")},
             {40000.4, "40000"},
             {INFINITY, ""},
         })
        EXPECT_EQ(platform::escape_text(convergent_text(x)), platform::escape_text(expected)) << x;
}

TEST(FormulaRandom, DrawsFromTheGeneratorAsTheFormulasSay) {
    RandomGenerator random, expected;
    random.seed(77);
    expected.seed(77);
    // Equal bounds draw nothing; either order of the bounds gives low + r mod (high - low + 1).
    EXPECT_EQ(random_between(random, 5, 5), 5);
    EXPECT_EQ(random_between(random, 6, 1), 1 + expected.next() % 6);
    EXPECT_EQ(random_between(random, -3, 30000), -3 + expected.next() % 30004);
    EXPECT_EQ(random_between(random, -32768, 32767), -32768 + expected.next() % 65536);

    // The (r mod m + 1)-th member in increasing order; the empty set draws nothing.
    std::array<bool, 201> members{};
    EXPECT_EQ(random_member(random, members), 1000);
    members[103] = true;
    EXPECT_EQ(random_member(random, members), 3);
    expected.next();
    members[0] = members[200] = true;
    const int kMembers[] = {-100, 3, 100};
    EXPECT_EQ(random_member(random, members), kMembers[expected.next() % 3]);

    // permute: 1..n, then A[k] swapped with A[randint(0, n - 1)] for each k in turn.
    std::array<std::int16_t, 6> elements{};
    random_permutation(random, elements, 4);
    std::array<std::int16_t, 6> arranged = {1, 2, 3, 4, 0, 0};
    for (std::size_t k = 0; k < 4; ++k) std::swap(arranged[k], arranged[static_cast<std::size_t>(expected.next() % 4)]);
    EXPECT_EQ(elements, arranged);
    // A count beyond the array is cut to its elements; a count of 0 changes nothing.
    random_permutation(random, std::span<std::int16_t>(elements.data(), 3), 9);
    std::array<std::int16_t, 3> first{elements[0], elements[1], elements[2]};
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::array<std::int16_t, 3>{1, 2, 3}));
    EXPECT_EQ(elements[3], arranged[3]);
    const auto before = elements;
    random_permutation(random, elements, 0);
    EXPECT_EQ(elements, before);
}

}  // namespace
}  // namespace qx::mathtext
