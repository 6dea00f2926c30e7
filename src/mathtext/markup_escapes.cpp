// The markup's escape table, searched by name, and the formatting of parameter values that the
// escapes "\x" and "\x:d" insert.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "mathtext/codes.h"
#include "mathtext/markup.h"

namespace qx::mathtext {

namespace {

struct EscapeEntry {
    std::string_view name;  // at most 7 characters
    std::int16_t code;
};

constexpr std::size_t kLongestEscapeName = 7;

// Sorted by name in byte order, so that a binary search finds a name. The 26 one-letter names
// are the parameter variables (code 0).
constexpr EscapeEntry kEscapeTable[] = {
    {"", 32},  // a backslash before anything but a letter or "{", "}", "$" is a space
    {"$", 36},
    {"a", 0},
    {"alpha", MT_ALPHA},
    {"b", 0},
    {"beta", MT_BETA},
    {"blue", kEscapeBlue},
    {"c", 0},
    {"cdot", MT_CENTRED_DOT},
    {"circ", MT_RING},
    {"cr", MT_LINE_BREAK},
    {"d", 0},
    {"delta", MT_DELTA},
    {"dif", MT_DIFFERENTIAL},
    {"div", MT_DIVISION_SIGN},
    {"doteq", MT_APPROACHES},
    {"e", 0},
    {"epsilon", MT_EPSILON},
    {"f", 0},
    {"g", 0},
    {"gamma", MT_GAMMA},
    {"ge", MT_GREATER_EQUAL},
    {"geq", MT_GREATER_EQUAL},
    {"green", kEscapeGreen},
    {"h", 0},
    {"i", 0},
    {"in", MT_ELEMENT_OF},
    {"inf", MT_INFINITY},
    {"int", kEscapeInt},
    {"j", 0},
    {"k", 0},
    {"l", 0},
    {"lamda", MT_LAMBDA},
    {"le", MT_LESS_EQUAL},
    {"leq", MT_LESS_EQUAL},
    {"lim", kEscapeLim},
    {"m", 0},
    {"matrix", kEscapeMatrix},
    {"n", 0},
    {"ne", MT_NOT_EQUAL},
    {"nl", MT_LINE_BREAK},
    {"o", 0},
    {"over", kEscapeOver},
    {"p", 0},
    {"page", MT_PAGE},
    {"partial", MT_PARTIAL},
    {"pause", MT_PAUSE},
    {"pi", MT_PI},
    {"pm", MT_PLUS_MINUS},
    {"protect", kEscapeProtect},
    {"q", 0},
    {"r", 0},
    {"red", kEscapeRed},
    {"s", 0},
    {"sigma", 0xF3},
    {"sqrt", kEscapeSqrt},
    {"sum", MT_SUMMATION},
    {"t", 0},
    {"theta", 0xF4},
    {"to", MT_ARROW_RIGHT},
    {"u", 0},
    {"v", 0},
    {"vert", kEscapeVert},
    {"w", 0},
    {"x", 0},
    {"y", 0},
    {"z", 0},
    {"{", 123},
    {"}", 125},
};

constexpr bool table_is_sorted() {
    for (std::size_t i = 1; i < std::size(kEscapeTable); ++i)
        if (!(kEscapeTable[i - 1].name < kEscapeTable[i].name)) return false;
    for (const EscapeEntry& entry : kEscapeTable)
        if (entry.name.size() > kLongestEscapeName) return false;
    return true;
}
static_assert(table_is_sorted(), "the escape table must be sorted for its binary search");

// printf's text of a negative zero ("-0", "-0.0") names the same number as "0".
void drop_sign_of_zero(std::string& text) {
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
}

std::string printed(const char* format, int decimals, double value) {
    const int size = std::snprintf(nullptr, 0, format, decimals, value);
    std::string text(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, decimals, value);
    text.resize(static_cast<std::size_t>(std::max(size, 0)));
    return text;
}

}  // namespace

std::int16_t lookup_escape(std::string_view name) {
    if (name.size() > kLongestEscapeName) return kUnknownEscape;
    const auto* end = std::end(kEscapeTable);
    const auto* found = std::lower_bound(std::begin(kEscapeTable), end, name,
                                         [](const EscapeEntry& entry, std::string_view key) { return entry.name < key; });
    return found != end && found->name == name ? found->code : kUnknownEscape;
}

// The integer below value + 0.5, written in full: any finite double has a whole-number text,
// however long, so no conversion to a narrower integer type can overflow.
std::string format_parameter(double value) {
    std::string text = printed("%.*f", 0, std::floor(value + 0.5));
    drop_sign_of_zero(text);
    return text;
}

std::string format_parameter(double value, int decimals) {
    std::string text = printed("%.*f", decimals, value);
    if (text.find('.') != std::string::npos && std::isfinite(value)) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    drop_sign_of_zero(text);
    return text;
}

}  // namespace qx::mathtext
