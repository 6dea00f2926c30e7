// Texts read as decimal numbers, with what must come of each: shared by the native test and
// by the check that runs in the browser build, so that both builds read them alike.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "platform/decimal_text.h"

namespace qx::platform::decimal_cases {

inline constexpr double kUntouched = -7.0;  // the value before reading; kept on failure
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    const char* text;
    DecimalForm form;
    std::errc error;
    int length;  // characters read
    double value;
};

constexpr auto G = DecimalForm::general;
constexpr auto F = DecimalForm::fixed;
constexpr std::errc ok{};
constexpr std::errc none = std::errc::invalid_argument;
constexpr std::errc range = std::errc::result_out_of_range;

inline const Case kCases[] = {
    {"0", G, ok, 1, 0.0},
    {"-0", G, ok, 2, -0.0},
    {"12.5", G, ok, 4, 12.5},
    {"00012.5000", G, ok, 10, 12.5},
    {".5", G, ok, 2, 0.5},
    {"5.", G, ok, 2, 5.0},
    {"0.1", G, ok, 3, 0.1},
    {"3.14159265358979323846", G, ok, 22, 3.141592653589793},
    {"123456789012345678901234567890", G, ok, 30, 1.2345678901234568e+29},
    {"1.5e3x", G, ok, 5, 1500.0},
    {"1.5e3x", F, ok, 3, 1.5},
    {"-.5e-2", G, ok, 6, -0.005},
    {"2E+2", G, ok, 4, 200.0},
    // An exponent letter without digits is not part of the number.
    {"1e", G, ok, 1, 1.0},
    {"1e+", G, ok, 1, 1.0},
    {"7e-x", G, ok, 1, 7.0},
    // Halfway cases and the ends of the range round as the nearest double.
    {"9007199254740993", G, ok, 16, 9007199254740992.0},
    {"1.7976931348623157e308", G, ok, 22, 1.7976931348623157e308},
    {"4e-320", G, ok, 6, 4e-320},
    {"2.4703282292062328e-324", G, ok, 23, 4.9406564584124654e-324},
    {"1e400", G, range, 5, kUntouched},
    {"-1e400", G, range, 6, kUntouched},
    {"1.7976931348623159e308", G, range, 22, kUntouched},
    {"1e-400", G, range, 6, kUntouched},
    {"2.4703282292062327e-324", G, range, 23, kUntouched},
    {"0e-400", G, ok, 6, 0.0},
    {"1e400", F, ok, 1, 1.0},
    // Infinity and not-a-number in any case.
    {"inf", G, ok, 3, kInf},
    {"-Infinity", G, ok, 9, -kInf},
    {"INFx", F, ok, 3, kInf},
    {"nan", G, ok, 3, kNaN},
    {"NaN(abc_1)", G, ok, 10, kNaN},
    {"nan(", G, ok, 3, kNaN},
    {"nan(a-b)", G, ok, 3, kNaN},
    // No number: the value stays.
    {"", G, none, 0, kUntouched},
    {"-", G, none, 0, kUntouched},
    {".", G, none, 0, kUntouched},
    {"-.e1", G, none, 0, kUntouched},
    {"+1", G, none, 0, kUntouched},
    {" 1", G, none, 0, kUntouched},
    {"e5", G, none, 0, kUntouched},
    {"in", G, none, 0, kUntouched},
    {"0x10", G, ok, 1, 0.0},
};

// Empty when the case reads as it must, else what went wrong.
inline std::string check(const Case& c) {
    double value = kUntouched;
    const char* end = c.text + std::strlen(c.text);
    const DecimalRead read = read_decimal(c.text, end, value, c.form);
    const bool same_value = std::isnan(c.value)
                                ? std::isnan(value)
                                : value == c.value && std::signbit(value) == std::signbit(c.value);
    if (read.error == c.error && read.end - c.text == c.length && same_value) return {};
    char text[160];
    std::snprintf(text, sizeof text, "\"%s\": error %d, length %d, value %.17g", c.text,
                  static_cast<int>(read.error), static_cast<int>(read.end - c.text), value);
    return text;
}

}  // namespace qx::platform::decimal_cases
