// The fixed rules of editing math text: the templates the structure keys insert, the codes an
// exponent may not follow, the structure codes Del keeps, and the empty structures tidying
// removes.
#pragma once

#include <array>
#include <string_view>

#include "mathtext/codes.h"

namespace qx::editor {

// A template's codes and how far the cursor moves into it (onto its first slot).
struct Template {
    std::string_view codes;
    int cursor_advance;
};

namespace templates {
inline constexpr Template kMatrix{"(\x81\x1C\x0D\x1C\x82)", 2};
inline constexpr Template kSystem{"\x0E\x81\x1C\x0D\x1C\x82\x0F", 2};
inline constexpr Template kRadical{"\x40\xFB\x1C\xFD", 2};
inline constexpr Template kExponent{"\x1E\x1C\x1F", 1};
inline constexpr Template kFraction{"\x1D\xDB\x1C\xDD/\xDB\x1C\xDD", 2};
inline constexpr Template kIndefiniteIntegral{"\xBA\x81\x1C" "dx\x82", 2};
inline constexpr Template kDefiniteIntegral{"\xBA\x81\x1C\x0D\x1C" "dx\x0D\x1C\x82", 4};
// The limit's variable is a slot to type into; it tends to 0 until that is changed.
inline constexpr Template kLimit{"\x83\x1C\xF0" "0\x84", 1};
}  // namespace templates

// Operators, relations, opening brackets and the other codes that cannot carry an exponent.
bool refuses_exponent_after(mathtext::Code code);
// Structure codes that Del leaves in place, so that a structure loses only its contents.
bool kept_by_delete(mathtext::Code code);

// The empty structures tidying removes, in the order it tries them.
inline constexpr std::array<std::string_view, 7> kEmptyStructures = {
    std::string_view("\x1E\x1F"),
    std::string_view("\x1F\x1E"),
    std::string_view("\x81\x82"),
    std::string_view("\x83\x84"),
    std::string_view("\x0E\x0F"),
    std::string_view("\x1D\xDB\xDD/\xDB\xDD"),
    std::string_view("\x40\xFB\xFD"),
};

}  // namespace qx::editor
