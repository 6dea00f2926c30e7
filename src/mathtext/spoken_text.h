// Math text read as words, as a screen reader should say it: "x squared plus 3 over 4".
#pragma once

#include <string>
#include <string_view>

namespace qx::mathtext {

// The words of a math text: its glyphs as words, its structures (fractions, powers, roots,
// matrices, systems, limits) read out around their parts, colours and drawing codes silent.
std::string spoken_text(std::string_view text);

}  // namespace qx::mathtext
