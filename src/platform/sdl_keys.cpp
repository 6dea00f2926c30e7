// The mapping of window keys to key codes. The left Alt key is Alt; the right one is left to
// the keyboard layout, where it often selects third characters ("@" on many layouts).
#include "platform/sdl_keys.h"

#include <array>

#include "platform/key_codes.h"

namespace qx::platform {
namespace {

constexpr int kNone = 0;

// What a key gives alone or with Shift, Ctrl or Alt; kNone where the pair gives no code.
struct KeyEntry {
    SDL_Keycode key;
    int plain;
    int shift;
    int ctrl;
    int alt;
};

constexpr int ext(int scan_code) { return extended_key(scan_code); }

constexpr std::array kKeyTable = {
    KeyEntry{SDLK_RETURN, kEnterKey, kEnterKey, 10, kNone},
    KeyEntry{SDLK_KP_ENTER, kEnterKey, kEnterKey, 10, kNone},
    KeyEntry{SDLK_ESCAPE, kEscKey, kEscKey, kEscKey, kNone},
    KeyEntry{SDLK_TAB, kTabKey, ext(scan::kShiftTab), kNone, kNone},
    KeyEntry{SDLK_BACKSPACE, kBackspaceKey, kBackspaceKey, 127, kNone},
    KeyEntry{SDLK_HOME, ext(scan::kHome), ext(scan::kHome), ext(scan::kCtrlHome), kNone},
    KeyEntry{SDLK_UP, ext(scan::kUp), ext(scan::kUp), ext(scan::kCtrlUp), kNone},
    KeyEntry{SDLK_PAGEUP, ext(scan::kPgUp), ext(scan::kPgUp), ext(scan::kCtrlPgUp), kNone},
    KeyEntry{SDLK_LEFT, ext(scan::kLeft), ext(scan::kLeft), ext(scan::kCtrlLeft), kNone},
    KeyEntry{SDLK_RIGHT, ext(scan::kRight), ext(scan::kRight), ext(scan::kCtrlRight), kNone},
    KeyEntry{SDLK_END, ext(scan::kEnd), ext(scan::kEnd), ext(scan::kCtrlEnd), kNone},
    KeyEntry{SDLK_DOWN, ext(scan::kDown), ext(scan::kDown), ext(scan::kCtrlDown), kNone},
    KeyEntry{SDLK_PAGEDOWN, ext(scan::kPgDn), ext(scan::kPgDn), ext(scan::kCtrlPgDn), kNone},
    KeyEntry{SDLK_INSERT, ext(scan::kIns), ext(scan::kIns), kNone, kNone},
    KeyEntry{SDLK_DELETE, ext(scan::kDel), ext(scan::kDel), kNone, kNone},
};

// With Num Lock off the keypad moves the cursor as the keys printed on it say.
struct KeypadEntry {
    SDL_Keycode keypad;
    SDL_Keycode key;
};

constexpr std::array kKeypad = {
    KeypadEntry{SDLK_KP_7, SDLK_HOME},     KeypadEntry{SDLK_KP_8, SDLK_UP},
    KeypadEntry{SDLK_KP_9, SDLK_PAGEUP},   KeypadEntry{SDLK_KP_4, SDLK_LEFT},
    KeypadEntry{SDLK_KP_6, SDLK_RIGHT},    KeypadEntry{SDLK_KP_1, SDLK_END},
    KeypadEntry{SDLK_KP_2, SDLK_DOWN},     KeypadEntry{SDLK_KP_3, SDLK_PAGEDOWN},
    KeypadEntry{SDLK_KP_0, SDLK_INSERT},   KeypadEntry{SDLK_KP_PERIOD, SDLK_DELETE},
};

constexpr std::array<SDL_Keycode, 10> kFunctionKeys = {
    SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6, SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10,
};

enum class Modifier { plain, shift, ctrl, alt };

// Alt wins over Ctrl, and Ctrl over Shift, when several are held.
Modifier modifier_of(Uint16 mod) {
    if (mod & KMOD_LALT) return Modifier::alt;
    if (mod & KMOD_CTRL) return Modifier::ctrl;
    if (mod & KMOD_SHIFT) return Modifier::shift;
    return Modifier::plain;
}

SDL_Keycode without_keypad(const SDL_Keysym& keysym) {
    if (keysym.mod & KMOD_NUM) return keysym.sym;
    for (const KeypadEntry& entry : kKeypad) {
        if (entry.keypad == keysym.sym) return entry.key;
    }
    return keysym.sym;
}

std::optional<int> from_table(SDL_Keycode key, Modifier modifier) {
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

std::optional<int> from_function_key(SDL_Keycode key, Modifier modifier) {
    static constexpr std::array<const char*, 4> kNames = {"", "shift", "ctrl", "alt"};
    for (std::size_t i = 0; i < kFunctionKeys.size(); ++i) {
        if (kFunctionKeys[i] == key) {
            return function_key(kNames[static_cast<std::size_t>(modifier)], static_cast<int>(i) + 1);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> key_for_keydown(const SDL_Keysym& keysym) {
    const Modifier modifier = modifier_of(keysym.mod);
    const SDL_Keycode key = without_keypad(keysym);
    if (auto code = from_table(key, modifier)) return code;
    if (auto code = from_function_key(key, modifier)) return code;
    if (key >= SDLK_a && key <= SDLK_z) {
        const char letter = static_cast<char>(key);
        if (modifier == Modifier::alt) return alt_letter_key(letter);
        if (modifier == Modifier::ctrl) return ctrl_letter_key(letter);
    }
    if (key >= SDLK_0 && key <= SDLK_9 && modifier == Modifier::alt) {
        return alt_digit_key(static_cast<char>(key));
    }
    return std::nullopt;
}

std::optional<int> key_for_text_byte(unsigned char byte) {
    if (byte < 0x20 || byte > 0x7E) return std::nullopt;
    return byte;
}

bool modifiers_claim_text(Uint16 modifiers) { return (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0; }

}  // namespace qx::platform
