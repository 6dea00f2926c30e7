// The keys of a desktop keyboard and the codes they give alone or with Shift, Ctrl or Alt,
// named apart from any backend: the SDL window and the web page each map their own key names
// onto these, so both give the same codes for the same keys.
#pragma once

#include <optional>

namespace qx::platform {

enum class Modifier { plain, shift, ctrl, alt };

// The keys that give a code of their own rather than a character.
enum class EditingKey {
    enter, escape, tab, backspace, home, up, page_up, left, right, end, down, page_down, insert,
    del,
};

std::optional<int> editing_key_code(EditingKey key, Modifier modifier);
// F1..F10.
std::optional<int> function_key_code(int number, Modifier modifier);
// A letter or digit key held with Ctrl or Alt; without them the key types its character.
std::optional<int> chord_key_code(char key, Modifier modifier);

}  // namespace qx::platform
