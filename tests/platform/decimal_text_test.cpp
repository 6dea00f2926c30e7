// Decimal numbers read by the platform's reader: each case as it must be, and, on the native
// build, as the standard library's from_chars reads it too.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "decimal_cases.h"

namespace qx::platform {
namespace {

TEST(DecimalTextTest, EveryCaseReadsAsItMust) {
    for (const decimal_cases::Case& c : decimal_cases::kCases) {
        EXPECT_EQ(decimal_cases::check(c), "");
    }
}

TEST(DecimalTextTest, ReadsAsTheStandardLibraryDoes) {
    for (const decimal_cases::Case& c : decimal_cases::kCases) {
        const char* end = c.text + std::strlen(c.text);
        double ours = decimal_cases::kUntouched;
        double theirs = decimal_cases::kUntouched;
        const DecimalRead read = read_decimal(c.text, end, ours, c.form);
        const auto format = c.form == DecimalForm::fixed ? std::chars_format::fixed
                                                         : std::chars_format::general;
        const auto standard = std::from_chars(c.text, end, theirs, format);
        EXPECT_EQ(read.error, standard.ec) << c.text;
        EXPECT_EQ(read.end, standard.ptr) << c.text;
        if (!std::isnan(theirs)) {
            EXPECT_EQ(ours, theirs) << c.text;
        }
    }
}

// Short numbers take a quicker path than long ones; both must round as the standard library
// does, around every length where the paths part (15 digits, 22 after the point).
TEST(DecimalTextTest, GeneratedNumbersReadAsTheStandardLibraryDoes) {
    std::mt19937 random(20261224);
    for (int n = 0; n < 200000; ++n) {
        const int digits = 1 + static_cast<int>(random() % 25);
        std::string text = random() % 4 == 0 ? "-" : "";
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 2)) - 1;
        if (point >= 0) text.insert(text.size() - static_cast<std::size_t>(digits) + static_cast<std::size_t>(point), ".");
        for (DecimalForm form : {DecimalForm::fixed, DecimalForm::general}) {
            double ours = 0;
            double theirs = 0;
            const char* end = text.data() + text.size();
            const DecimalRead read = read_decimal(text.data(), end, ours, form);
            const auto standard = std::from_chars(text.data(), end, theirs,
                                                  form == DecimalForm::fixed ? std::chars_format::fixed
                                                                             : std::chars_format::general);
            ASSERT_EQ(read.error, standard.ec) << text;
            ASSERT_EQ(read.end, standard.ptr) << text;
            ASSERT_EQ(std::signbit(ours), std::signbit(theirs)) << text;
            ASSERT_EQ(ours, theirs) << text;
        }
    }
}

}  // namespace
}  // namespace qx::platform
