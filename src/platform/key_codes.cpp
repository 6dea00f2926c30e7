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
    NamedKey{"enter", keys::kEnter},
    NamedKey{"return", keys::kEnter},
    NamedKey{"esc", keys::kEsc},
    NamedKey{"escape", keys::kEsc},
    NamedKey{"tab", keys::kTab},
    NamedKey{"shift+tab", keys::kShiftTab},
    NamedKey{"backspace", keys::kBackspace},
    NamedKey{"space", keys::kSpace},
    NamedKey{"del", keys::kDel},
    NamedKey{"delete", keys::kDel},
    NamedKey{"ins", keys::kIns},
    NamedKey{"insert", keys::kIns},
    NamedKey{"home", keys::kHome},
    NamedKey{"end", keys::kEnd},
    NamedKey{"left", keys::kLeft},
    NamedKey{"right", keys::kRight},
    NamedKey{"up", keys::kUp},
    NamedKey{"down", keys::kDown},
    NamedKey{"pgup", keys::kPgUp},
    NamedKey{"pgdn", keys::kPgDn},
    NamedKey{"ctrl+home", keys::kCtrlHome},
    NamedKey{"ctrl+end", keys::kCtrlEnd},
    NamedKey{"ctrl+up", keys::kCtrlUp},
    NamedKey{"ctrl+down", keys::kCtrlDown},
    NamedKey{"ctrl+left", keys::kCtrlLeft},
    NamedKey{"ctrl+right", keys::kCtrlRight},
    NamedKey{"ctrl+pgup", keys::kCtrlPgUp},
    NamedKey{"ctrl+pgdn", keys::kCtrlPgDn},
};

// The letter rows of the keyboard and the code of each row's first key held with Alt.
struct KeyRow {
    std::string_view letters;
    int first_key;
};
constexpr std::array kLetterRows = {
    KeyRow{"qwertyuiop", keys::kAltQ},
    KeyRow{"asdfghjkl", keys::kAltA},
    KeyRow{"zxcvbnm", keys::kAltZ},
};

struct FunctionKeyFamily {
    std::string_view modifier;
    int first_key;
};
constexpr std::array kFunctionKeys = {
    FunctionKeyFamily{"", keys::kF1},
    FunctionKeyFamily{"shift", keys::kShiftF1},
    FunctionKeyFamily{"ctrl", keys::kCtrlF1},
    FunctionKeyFamily{"alt", keys::kAltF1},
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
    return key_after(keys::kCtrlA, ch - 'a');
}

std::optional<int> alt_letter_key(char letter) {
    const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (const KeyRow& row : kLetterRows) {
        const std::size_t at = row.letters.find(ch);
        if (at != std::string_view::npos) {
            return key_after(row.first_key, static_cast<int>(at));
        }
    }
    return std::nullopt;
}

std::optional<int> alt_digit_key(char digit) {
    if (digit < '0' || digit > '9') return std::nullopt;
    // The digit row runs 1..9 then 0.
    const int position = digit == '0' ? 9 : digit - '1';
    return key_after(keys::kAlt1, position);
}

std::optional<int> function_key(std::string_view modifier, int number) {
    if (number < 1 || number > 10) return std::nullopt;
    for (const FunctionKeyFamily& family : kFunctionKeys) {
        if (family.modifier == modifier) return key_after(family.first_key, number - 1);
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
