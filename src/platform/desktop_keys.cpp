// The one table of what the editing keys give with each modifier.
#include "platform/desktop_keys.h"

#include <array>

#include "platform/key_codes.h"

namespace qx::platform {
namespace {

using keys::kNone;

// What a key gives alone or with Shift, Ctrl or Alt; kNone where the pair gives no code.
struct KeyEntry {
    EditingKey key;
    int plain;
    int shift;
    int ctrl;
    int alt;
};

constexpr std::array kKeyTable = {
    KeyEntry{EditingKey::enter, keys::kEnter, keys::kEnter, keys::kCtrlEnter, kNone},
    KeyEntry{EditingKey::escape, keys::kEsc, keys::kEsc, keys::kEsc, kNone},
    KeyEntry{EditingKey::tab, keys::kTab, keys::kShiftTab, kNone, kNone},
    KeyEntry{EditingKey::backspace, keys::kBackspace, keys::kBackspace, keys::kCtrlBackspace,
             kNone},
    KeyEntry{EditingKey::home, keys::kHome, keys::kHome, keys::kCtrlHome, kNone},
    KeyEntry{EditingKey::up, keys::kUp, keys::kUp, keys::kCtrlUp, kNone},
    KeyEntry{EditingKey::page_up, keys::kPgUp, keys::kPgUp, keys::kCtrlPgUp, kNone},
    KeyEntry{EditingKey::left, keys::kLeft, keys::kLeft, keys::kCtrlLeft, kNone},
    KeyEntry{EditingKey::right, keys::kRight, keys::kRight, keys::kCtrlRight, kNone},
    KeyEntry{EditingKey::end, keys::kEnd, keys::kEnd, keys::kCtrlEnd, kNone},
    KeyEntry{EditingKey::down, keys::kDown, keys::kDown, keys::kCtrlDown, kNone},
    KeyEntry{EditingKey::page_down, keys::kPgDn, keys::kPgDn, keys::kCtrlPgDn, kNone},
    KeyEntry{EditingKey::insert, keys::kIns, keys::kIns, kNone, kNone},
    KeyEntry{EditingKey::del, keys::kDel, keys::kDel, kNone, kNone},
};

}  // namespace

std::optional<int> editing_key_code(EditingKey key, Modifier modifier) {
    for (const KeyEntry& entry : kKeyTable) {
        if (entry.key != key) continue;
        const int code = modifier == Modifier::alt     ? entry.alt
                         : modifier == Modifier::ctrl  ? entry.ctrl
                         : modifier == Modifier::shift ? entry.shift
                                                       : entry.plain;
        if (code == kNone) return std::nullopt;
        return code;
    }
    return std::nullopt;
}

std::optional<int> function_key_code(int number, Modifier modifier) {
    static constexpr std::array<const char*, 4> kNames = {"", "shift", "ctrl", "alt"};
    return function_key(kNames[static_cast<std::size_t>(modifier)], number);
}

std::optional<int> chord_key_code(char key, Modifier modifier) {
    const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
    const bool digit = key >= '0' && key <= '9';
    if (modifier == Modifier::ctrl && letter) return ctrl_letter_key(key);
    if (modifier == Modifier::alt && letter) return alt_letter_key(key);
    if (modifier == Modifier::alt && digit) return alt_digit_key(key);
    return std::nullopt;
}

}  // namespace qx::platform
