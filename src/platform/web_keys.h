// The web page's keyboard in the key codes of the problem loop.
#pragma once

#include <optional>
#include <string_view>

namespace qx::platform {

// A key event of the page as the browser names it: `key` is what the key means on the
// keyboard layout ("a", "A", "Enter", "ArrowUp", "F1"), `code` the key's place on the keyboard
// ("KeyA", "Digit1").
struct WebKeyEvent {
    std::string_view key;
    std::string_view code;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The page hands on a click or tap on the screen as a key event of its own: this key, with
// the pixel clicked as its code, "X Y" (see pointer_key).
inline constexpr std::string_view kPointerKeyName = "Pointer";

// The code a key press gives, the same as the window gives for that key, or none when the key
// gives no code of its own (a modifier alone, a key the tutor does not use).
std::optional<int> key_for_web_event(const WebKeyEvent& event);

}  // namespace qx::platform
