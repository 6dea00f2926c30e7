// Decimal numbers read from text alike on every build: the browser build's standard library
// has no floating-point from_chars, so every reader of a double goes through this one.
#pragma once

#include <optional>
#include <string_view>
#include <system_error>

namespace qx::platform {

enum class DecimalForm {
    general,  // digits, an optional point, an optional exponent ("1.5e-3")
    fixed,    // no exponent: "1.5e3" reads as 1.5
};

struct DecimalRead {
    const char* end;  // past the number read; `first` when there is none
    std::errc error;  // none; invalid_argument when no number starts there; result_out_of_range
};

// Reads a number at the start of [first, last) as from_chars does for a double: an optional
// minus sign (no plus, no spaces), then digits with an optional point, or "inf", "infinity",
// "nan" or "nan(...)" in any case. The value is correctly rounded; it is left unchanged when
// there is no number, or when it overflows or is too small to be anything but zero (both
// result_out_of_range, with `end` past the number).
DecimalRead read_decimal(const char* first, const char* last, double& value,
                         DecimalForm form = DecimalForm::general);

// Digits with at most one point and nothing else, short enough (15 digits, 22 after the point)
// to be converted exactly without the library: their correctly rounded value; nothing for any
// other text, which read_decimal then reads.
std::optional<double> short_decimal(std::string_view text);

}  // namespace qx::platform
