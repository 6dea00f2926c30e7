// Decimal numbers read by the platform's reader: each case as it must be, and, on the native
// build, as the standard library's from_chars reads it too.
#include <gtest/gtest.h>

#include <charconv>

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

}  // namespace
}  // namespace qx::platform
