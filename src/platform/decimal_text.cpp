// Finds the extent of the number itself. Short numbers are converted exactly at once; the rest
// are left to strtod, which rounds correctly on both builds' C libraries and, since the program
// never changes its locale, reads a point as the decimal point.
#include "platform/decimal_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace qx::platform {
namespace {

constexpr int kExactDigits = 15;
constexpr int kExactPowersOfTen = 22;
constexpr std::array<double, kExactPowersOfTen + 1> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

char lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Whether [at, last) starts with `word` in any case.
bool starts_with_word(const char* at, const char* last, const char* word) {
    for (; *word != 0; ++word, ++at) {
        if (at == last || lower(*at) != *word) return false;
    }
    return true;
}

// "inf", "infinity", "nan" and "nan(letters, digits, _)" after the sign; nullptr for none.
const char* special_end(const char* at, const char* last, double& special) {
    if (starts_with_word(at, last, "infinity")) {
        special = std::numeric_limits<double>::infinity();
        return at + 8;
    }
    if (starts_with_word(at, last, "inf")) {
        special = std::numeric_limits<double>::infinity();
        return at + 3;
    }
    if (!starts_with_word(at, last, "nan")) return nullptr;
    special = std::numeric_limits<double>::quiet_NaN();
    const char* end = at + 3;
    if (end == last || *end != '(') return end;
    const char* inside = end + 1;
    while (inside != last && (is_digit(*inside) || (lower(*inside) >= 'a' && lower(*inside) <= 'z') ||
                              *inside == '_')) {
        ++inside;
    }
    return inside != last && *inside == ')' ? inside + 1 : end;
}

}  // namespace

// Up to 15 digits make an integer a double holds exactly, and 10^22 is the largest power of ten
// it holds exactly: their quotient is then the correctly rounded value itself.
std::optional<double> short_decimal(std::string_view text) {
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction_digits = -1;  // none before a point
    for (const char ch : text) {
        if (ch == '.') {
            if (fraction_digits >= 0) return std::nullopt;
            fraction_digits = 0;
            continue;
        }
        if (!is_digit(ch) || ++digits > kExactDigits) return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(ch - '0');
        if (fraction_digits >= 0) ++fraction_digits;
    }
    if (digits == 0 || fraction_digits > kExactPowersOfTen) return std::nullopt;
    // A whole number is its mantissa; dividing by 1 would give the same, only later.
    if (fraction_digits <= 0) return static_cast<double>(mantissa);
    return static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(fraction_digits)];
}

DecimalRead read_decimal(const char* first, const char* last, double& value, DecimalForm form) {
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) ++at;

    double special = 0;
    const bool may_be_special = at != last && !is_digit(*at) && *at != '.';
    if (const char* end = may_be_special ? special_end(at, last, special) : nullptr) {
        value = negative ? -special : special;
        return {end, std::errc()};
    }

    bool nonzero = false;
    int digits = 0;
    const char* const digits_start = at;
    for (; at != last && is_digit(*at); ++at, ++digits) nonzero |= *at != '0';
    if (at != last && *at == '.') {
        for (++at; at != last && is_digit(*at); ++at, ++digits) nonzero |= *at != '0';
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    const char* const digits_end = at;
    // An exponent counts only when digits follow its letter and sign.
    if (form == DecimalForm::general && at != last && lower(*at) == 'e') {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != last && is_digit(*exponent)) {
            at = exponent;
            while (at != last && is_digit(*at)) ++at;
        }
    }

    if (at == digits_end) {
        if (const std::optional<double> exact = short_decimal({digits_start, static_cast<std::size_t>(digits_end - digits_start)})) {
            value = negative ? -*exact : *exact;
            return {at, std::errc()};
        }
    }

    const std::string number(first, at);
    const double read = std::strtod(number.c_str(), nullptr);
    if (std::isinf(read) || (read == 0 && nonzero)) return {at, std::errc::result_out_of_range};
    value = read;
    return {at, std::errc()};
}

}  // namespace qx::platform
