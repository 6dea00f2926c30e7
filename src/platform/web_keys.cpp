// The mapping of the page's key events to key codes. A page sees characters in the keydown
// itself, so printable keys are typed from there; Ctrl and Alt together are the third-character
// key of many layouts ("@"), which types what the layout gives.
#include "platform/web_keys.h"

#include <array>

#include "platform/desktop_keys.h"
#include "platform/key_codes.h"

namespace qx::platform {
namespace {

struct WebEditingKey {
    std::string_view name;
    EditingKey key;
};

constexpr std::array kEditingKeys = {
    WebEditingKey{"Enter", EditingKey::enter},
    WebEditingKey{"Escape", EditingKey::escape},
    WebEditingKey{"Tab", EditingKey::tab},
    WebEditingKey{"Backspace", EditingKey::backspace},
    WebEditingKey{"Home", EditingKey::home},
    WebEditingKey{"ArrowUp", EditingKey::up},
    WebEditingKey{"PageUp", EditingKey::page_up},
    WebEditingKey{"ArrowLeft", EditingKey::left},
    WebEditingKey{"ArrowRight", EditingKey::right},
    WebEditingKey{"End", EditingKey::end},
    WebEditingKey{"ArrowDown", EditingKey::down},
    WebEditingKey{"PageDown", EditingKey::page_down},
    WebEditingKey{"Insert", EditingKey::insert},
    WebEditingKey{"Delete", EditingKey::del},
};

Modifier modifier_of(const WebKeyEvent& event) {
    if (event.alt && !event.ctrl) return Modifier::alt;
    if (event.ctrl && !event.alt) return Modifier::ctrl;
    if (event.shift) return Modifier::shift;
    return Modifier::plain;
}

// "F7" gives 7; anything else 0.
int function_number(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
    int number = 0;
    for (const char ch : key.substr(1)) {
        if (ch < '0' || ch > '9') return 0;
        number = number * 10 + (ch - '0');
    }
    return key[1] == '0' ? 0 : number;
}

// The letter or digit of a key held with Ctrl or Alt: the layout's own when it gives one
// (Alt may change it to another character), else the one at the key's place.
char chord_character(const WebKeyEvent& event) {
    if (event.key.size() == 1) {
        const char ch = event.key[0];
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) {
            return ch;
        }
    }
    if (event.code.size() == 4 && event.code.substr(0, 3) == "Key") return event.code[3];
    if (event.code.size() == 6 && event.code.substr(0, 5) == "Digit") return event.code[5];
    return 0;
}

// "X Y" in pixels of the screen; none when it is not two numbers on the screen.
std::optional<int> pointer_code(std::string_view position) {
    int numbers[2] = {0, 0};
    int which = 0;
    for (const char ch : position) {
        if (ch == ' ' && which == 0) {
            which = 1;
        } else if (ch >= '0' && ch <= '9' && numbers[which] < 10000) {
            numbers[which] = numbers[which] * 10 + (ch - '0');
        } else {
            return std::nullopt;
        }
    }
    if (which != 1 || numbers[0] >= kScreenWidth || numbers[1] >= kScreenHeight) {
        return std::nullopt;
    }
    return pointer_key({numbers[0], numbers[1]});
}

}  // namespace

std::optional<int> key_for_web_event(const WebKeyEvent& event) {
    if (event.key == kPointerKeyName) return pointer_code(event.code);
    const Modifier modifier = modifier_of(event);
    for (const WebEditingKey& entry : kEditingKeys) {
        if (entry.name == event.key) return editing_key_code(entry.key, modifier);
    }
    if (const int number = function_number(event.key); number >= 1 && number <= 10) {
        return function_key_code(number, modifier);
    }
    if (modifier == Modifier::ctrl || modifier == Modifier::alt) {
        return chord_key_code(chord_character(event), modifier);
    }
    if (event.key.size() == 1 && event.key[0] >= 0x20 && event.key[0] <= 0x7E) {
        return static_cast<unsigned char>(event.key[0]);
    }
    return std::nullopt;
}

}  // namespace qx::platform
