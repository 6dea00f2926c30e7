// The mapping of window keys to key codes. The left Alt key is Alt; the right one is left to
// the keyboard layout, where it often selects third characters ("@" on many layouts).
#include "platform/sdl_keys.h"

#include <array>

#include "platform/desktop_keys.h"

namespace qx::platform {
namespace {

// The window's names of the editing keys.
struct SdlEditingKey {
    SDL_Keycode sdl;
    EditingKey key;
};

constexpr std::array kEditingKeys = {
    SdlEditingKey{SDLK_RETURN, EditingKey::enter},
    SdlEditingKey{SDLK_KP_ENTER, EditingKey::enter},
    SdlEditingKey{SDLK_ESCAPE, EditingKey::escape},
    SdlEditingKey{SDLK_TAB, EditingKey::tab},
    SdlEditingKey{SDLK_BACKSPACE, EditingKey::backspace},
    SdlEditingKey{SDLK_HOME, EditingKey::home},
    SdlEditingKey{SDLK_UP, EditingKey::up},
    SdlEditingKey{SDLK_PAGEUP, EditingKey::page_up},
    SdlEditingKey{SDLK_LEFT, EditingKey::left},
    SdlEditingKey{SDLK_RIGHT, EditingKey::right},
    SdlEditingKey{SDLK_END, EditingKey::end},
    SdlEditingKey{SDLK_DOWN, EditingKey::down},
    SdlEditingKey{SDLK_PAGEDOWN, EditingKey::page_down},
    SdlEditingKey{SDLK_INSERT, EditingKey::insert},
    SdlEditingKey{SDLK_DELETE, EditingKey::del},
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
    for (const SdlEditingKey& entry : kEditingKeys) {
        if (entry.sdl == key) return editing_key_code(entry.key, modifier);
    }
    return std::nullopt;
}

std::optional<int> from_function_key(SDL_Keycode key, Modifier modifier) {
    for (std::size_t i = 0; i < kFunctionKeys.size(); ++i) {
        if (kFunctionKeys[i] == key) return function_key_code(static_cast<int>(i) + 1, modifier);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> key_for_keydown(const SDL_Keysym& keysym) {
    const Modifier modifier = modifier_of(keysym.mod);
    const SDL_Keycode key = without_keypad(keysym);
    if (auto code = from_table(key, modifier)) return code;
    if (auto code = from_function_key(key, modifier)) return code;
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        return chord_key_code(static_cast<char>(key), modifier);
    }
    return std::nullopt;
}

std::optional<int> key_for_text_byte(unsigned char byte) {
    if (byte < 0x20 || byte > 0x7E) return std::nullopt;
    return byte;
}

bool modifiers_claim_text(Uint16 modifiers) { return (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0; }

}  // namespace qx::platform
