// The table of key names and the keyboard rows behind the Alt key codes.
#include "platform/key_codes.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace qx::platform {
namespace {

struct NamedKey {
    std::string_view name;  // lower case
    int code;
};

constexpr std::array kNamedKeys = {
    NamedKey{"enter", kEnterKey},
    NamedKey{"return", kEnterKey},
    NamedKey{"esc", kEscKey},
    NamedKey{"escape", kEscKey},
    NamedKey{"tab", kTabKey},
    NamedKey{"shift+tab", extended_key(scan::kShiftTab)},
    NamedKey{"backspace", kBackspaceKey},
    NamedKey{"space", ' '},
    NamedKey{"del", extended_key(scan::kDel)},
    NamedKey{"delete", extended_key(scan::kDel)},
    NamedKey{"ins", extended_key(scan::kIns)},
    NamedKey{"insert", extended_key(scan::kIns)},
    NamedKey{"home", extended_key(scan::kHome)},
    NamedKey{"end", extended_key(scan::kEnd)},
    NamedKey{"left", extended_key(scan::kLeft)},
    NamedKey{"right", extended_key(scan::kRight)},
    NamedKey{"up", extended_key(scan::kUp)},
    NamedKey{"down", extended_key(scan::kDown)},
    NamedKey{"pgup", extended_key(scan::kPgUp)},
    NamedKey{"pgdn", extended_key(scan::kPgDn)},
    NamedKey{"ctrl+home", extended_key(scan::kCtrlHome)},
    NamedKey{"ctrl+end", extended_key(scan::kCtrlEnd)},
    NamedKey{"ctrl+up", extended_key(scan::kCtrlUp)},
    NamedKey{"ctrl+down", extended_key(scan::kCtrlDown)},
    NamedKey{"ctrl+left", extended_key(scan::kCtrlLeft)},
    NamedKey{"ctrl+right", extended_key(scan::kCtrlRight)},
    NamedKey{"ctrl+pgup", extended_key(scan::kCtrlPgUp)},
    NamedKey{"ctrl+pgdn", extended_key(scan::kCtrlPgDn)},
};

// The letter rows of the keyboard and the scan code of each row's first key.
struct KeyRow {
    std::string_view letters;
    int first_scan;
};
constexpr std::array kLetterRows = {
    KeyRow{"qwertyuiop", 16},
    KeyRow{"asdfghjkl", 30},
    KeyRow{"zxcvbnm", 44},
};

struct FunctionKeyFamily {
    std::string_view modifier;
    int first_scan;
};
constexpr std::array kFunctionKeys = {
    FunctionKeyFamily{"", scan::kF1},
    FunctionKeyFamily{"shift", scan::kShiftF1},
    FunctionKeyFamily{"ctrl", scan::kCtrlF1},
    FunctionKeyFamily{"alt", scan::kAltF1},
};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// "f7" gives 7; anything else no number.
std::optional<int> function_number(std::string_view name) {
    if (name.size() < 2 || name[0] != 'f') return std::nullopt;
    int number = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, error] = std::from_chars(name.data() + 1, end, number);
    if (error != std::errc() || ptr != end || name[1] == '0') return std::nullopt;
    return number;
}

}  // namespace

std::optional<int> ctrl_letter_key(char letter) {
    const int ch = std::tolower(static_cast<unsigned char>(letter));
    if (ch < 'a' || ch > 'z') return std::nullopt;
    return ch - 'a' + 1;
}

std::optional<int> alt_letter_key(char letter) {
    const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (const KeyRow& row : kLetterRows) {
        const std::size_t at = row.letters.find(ch);
        if (at != std::string_view::npos) {
            return extended_key(row.first_scan + static_cast<int>(at));
        }
    }
    return std::nullopt;
}

std::optional<int> alt_digit_key(char digit) {
    if (digit < '0' || digit > '9') return std::nullopt;
    // The digit row runs 1..9 then 0.
    const int position = digit == '0' ? 9 : digit - '1';
    return extended_key(scan::kAlt1 + position);
}

std::optional<int> function_key(std::string_view modifier, int number) {
    if (number < 1 || number > 10) return std::nullopt;
    for (const FunctionKeyFamily& family : kFunctionKeys) {
        if (family.modifier == modifier) return extended_key(family.first_scan + number - 1);
    }
    return std::nullopt;
}

std::optional<int> key_for_name(std::string_view name) {
    const std::string key = lower(name);
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == key) return named.code;
    }
    const std::size_t plus = key.find('+');
    const std::string_view modifier =
        plus == std::string::npos ? std::string_view{} : std::string_view(key).substr(0, plus);
    const std::string_view base =
        plus == std::string::npos ? std::string_view(key) : std::string_view(key).substr(plus + 1);
    if (const auto number = function_number(base)) return function_key(modifier, *number);
    if (base.size() != 1) return std::nullopt;
    if (modifier == "ctrl") return ctrl_letter_key(base[0]);
    if (modifier == "alt") {
        if (auto code = alt_letter_key(base[0])) return code;
        return alt_digit_key(base[0]);
    }
    return std::nullopt;
}

}  // namespace qx::platform
