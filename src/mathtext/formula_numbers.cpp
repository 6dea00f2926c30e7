// The number routines of the formula texts: rounding, the greatest common divisor, integer
// fractions, alternate digits, significant-digit formatting and continued-fraction
// approximation.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mathtext/formula_routines.h"

namespace qx::mathtext {

namespace {

constexpr double kZeroBelow = 0.0000001;        // format_significant writes "0" below this
constexpr double kExact = 1e-11;                // a first convergent this close is the value
constexpr double kRemainderFloor = 3.051851e-05;  // about 1/32767: the expansion has ended
constexpr int kMostConvergents = 20;
constexpr int kLargest16 = 32767;

// printf-style formatting into a text of whatever length the value needs (a double written
// whole may have over 300 digits).
std::string printed(const char* format, auto... values) {
    const int length = std::snprintf(nullptr, 0, format, values...);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.pop_back();
    return text;
}

// A value cut to 16 bits the way the language's integer arithmetic wraps.
std::int16_t wrap16(double whole) {
    double low_bits = std::fmod(whole, 65536.0);  // exact, within (-65536, 65536)
    return static_cast<std::int16_t>(static_cast<std::int32_t>(low_bits));
}

}  // namespace

std::int16_t round_half_up(double x) {
    if (!std::isfinite(x)) return 0;
    return wrap16(std::floor(x + 0.5));
}

int greatest_common_divisor(int a, int b) {
    a = std::abs(a);
    b = std::abs(b);
    while (b != 0) {
        int rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

std::string fraction_text(int a, Code separator, int b) {
    if (b == 0) return {};
    const bool negative = (a < 0) != (b < 0) && a != 0;
    a = std::abs(a);
    b = std::abs(b);
    const int divisor = greatest_common_divisor(a, b);
    a /= divisor;
    b /= divisor;
    const std::string sign = negative ? "-" : "";
    if (b == 1) return sign + std::to_string(a);
    if (separator == '/') return sign + std::to_string(a) + "/" + std::to_string(b);
    std::string text = sign;
    text += static_cast<char>(MT_FRACTION);
    text += static_cast<char>(MT_BOX_OPEN);
    text += std::to_string(a);
    text += static_cast<char>(MT_BOX_CLOSE);
    text += '/';
    text += static_cast<char>(MT_BOX_OPEN);
    text += std::to_string(b);
    text += static_cast<char>(MT_BOX_CLOSE);
    return text;
}

// The digit glyphs 0x10..0x19 lie 32 below the ASCII digits; the minus sign has no alternate
// glyph (32 below it is the line break), so it stays as it is.
std::string alternate_digits(int n) {
    std::string text = std::to_string(n);
    for (char& c : text)
        if (c != '-') c = static_cast<char>(c - 32);
    return text;
}

std::string format_significant(double x, int n) {
    if (!std::isfinite(x)) return printed("%f", x);
    if (std::fabs(x) < kZeroBelow) return "0";
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    if (exponent >= n - 1) {
        // The integer part alone has the digits asked for; a value past the range of a long
        // is written whole from its double.
        double whole = std::trunc(x);
        if (std::fabs(whole) < 9.0e18) return printed("%ld", static_cast<long>(whole));
        return printed("%.0f", whole);
    }
    const int decimals = n - exponent - 1;  // at most n + 6, since |x| is at least 1e-7
    return printed("%.*f", decimals, x);
}

namespace {

struct Convergent {
    int h = 0;
    int k = 1;
    double error = 0.0;
};

// The convergent among first..last (inclusive) with the smallest error, the first on ties.
const Convergent& best_of(const std::vector<Convergent>& convergents, std::size_t first, std::size_t last) {
    std::size_t best = first;
    for (std::size_t i = first + 1; i <= last; ++i)
        if (convergents[i].error < convergents[best].error) best = i;
    return convergents[best];
}

// The partial quotients a_k, convergents h_k / k_k and errors of the expansion of X >= 0,
// stopping as soon as the rules pick one; the 16-bit range bounds every a, h and k.
Convergent approximate(double X) {
    std::vector<Convergent> convergents;
    // h_k = a_k h_{k-1} + h_{k-2} and k_k likewise, from h_-1 = 1, k_-1 = 0 (and h_-2 = 0,
    // k_-2 = 1, which make h_0 = a_0 and k_0 = 1).
    int h_last = 1, k_last = 0, h_older = 0, k_older = 1;
    double t = X;
    auto add = [&](double a) -> bool {
        if (a > kLargest16) return false;
        const int whole = static_cast<int>(a);
        const int h = whole * h_last + h_older;
        const int k = whole * k_last + k_older;
        if (h > kLargest16 || k > kLargest16) return false;
        h_older = h_last;
        k_older = k_last;
        h_last = h;
        k_last = k;
        convergents.push_back({h, k, std::fabs(X - static_cast<double>(h) / k)});
        return true;
    };

    add(std::floor(t));  // a_0 fits: the caller keeps X below 32768
    if (convergents[0].error < kExact) return convergents[0];
    t = 1.0 / (t - std::floor(t));
    if (!add(std::floor(t))) return convergents[0];
    if (convergents[1].error < kExact) return convergents[1];
    for (std::size_t k = 2;; ++k) {
        const double remainder = t - std::floor(t);
        if (remainder < kRemainderFloor) return convergents[k - 1];
        t = 1.0 / remainder;
        if (!add(std::floor(t))) return best_of(convergents, 1, k - 1);
        if (convergents[k].error == 0.0) return convergents[k];
        if (k == kMostConvergents) return best_of(convergents, 1, k - 1);
    }
}

}  // namespace

std::string convergent_text(double x) {
    if (!std::isfinite(x)) return {};
    const double X = std::fabs(x);
    const int sign = x < 0 ? -1 : 1;
    // A whole part beyond 16 bits has no convergent; it is written as the nearest integer.
    if (X >= kLargest16 + 1.0) return printed("%.0f", std::round(x));
    const Convergent best = approximate(X);
    return fraction_text(sign * best.h, '-', best.k);
}

}  // namespace qx::mathtext
