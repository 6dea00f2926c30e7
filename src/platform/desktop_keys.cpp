// The one table of what the editing keys give with each modifier.
#include "platform/desktop_keys.h"

#include <array>

#include "platform/key_codes.h"

namespace qx::platform {
namespace {

constexpr int kNone = 0;

// What a key gives alone or with Shift, Ctrl or Alt; kNone where the pair gives no code.
struct KeyEntry {
    EditingKey key;
    int plain;
    int shift;
    int ctrl;
    int alt;
};

constexpr int ext(int scan_code) { return extended_key(scan_code); }

constexpr std::array kKeyTable = {
    KeyEntry{EditingKey::enter, kEnterKey, kEnterKey, 10, kNone},
    KeyEntry{EditingKey::escape, kEscKey, kEscKey, kEscKey, kNone},
    KeyEntry{EditingKey::tab, kTabKey, ext(scan::kShiftTab), kNone, kNone},
    KeyEntry{EditingKey::backspace, kBackspaceKey, kBackspaceKey, 127, kNone},
    KeyEntry{EditingKey::home, ext(scan::kHome), ext(scan::kHome), ext(scan::kCtrlHome), kNone},
    KeyEntry{EditingKey::up, ext(scan::kUp), ext(scan::kUp), ext(scan::kCtrlUp), kNone},
    KeyEntry{EditingKey::page_up, ext(scan::kPgUp), ext(scan::kPgUp), ext(scan::kCtrlPgUp), kNone},
    KeyEntry{EditingKey::left, ext(scan::kLeft), ext(scan::kLeft), ext(scan::kCtrlLeft), kNone},
    KeyEntry{EditingKey::right, ext(scan::kRight), ext(scan::kRight), ext(scan::kCtrlRight), kNone},
    KeyEntry{EditingKey::end, ext(scan::kEnd), ext(scan::kEnd), ext(scan::kCtrlEnd), kNone},
    KeyEntry{EditingKey::down, ext(scan::kDown), ext(scan::kDown), ext(scan::kCtrlDown), kNone},
    KeyEntry{EditingKey::page_down, ext(scan::kPgDn), ext(scan::kPgDn), ext(scan::kCtrlPgDn),
             kNone},
    KeyEntry{EditingKey::insert, ext(scan::kIns), ext(scan::kIns), kNone, kNone},
    KeyEntry{EditingKey::del, ext(scan::kDel), ext(scan::kDel), kNone, kNone},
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
