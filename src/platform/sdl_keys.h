// The window's keyboard in the key codes of the problem loop.
#pragma once

#include <SDL.h>

#include <optional>

namespace qx::platform {

// The code of a key pressed in the window, or none when the key gives no code of its own.
// Printable characters come through text input instead (text_input_key), so that the
// keyboard layout decides which character a shifted key types.
std::optional<int> key_for_keydown(const SDL_Keysym& keysym);
// A character of text input: printable ASCII is its own code; anything else types nothing.
std::optional<int> key_for_text_byte(unsigned char byte);
// Whether text input arriving with these modifiers belongs to a key handled as a keydown
// (Ctrl and left Alt combinations) and must not be typed a second time.
bool modifiers_claim_text(Uint16 modifiers);

}  // namespace qx::platform
