// The scanner's character-class table: one class per byte value.
#pragma once

#include <array>
#include <cstdint>

namespace qx::lang {

enum CharClass : uint8_t {
    kClassLetter = 0,
    kClassDigit = 1,
    kClassHexMark = 2,
    kClassOperator = 3,
    kClassPunctuator = 4,
    kClassBlank = 5,
    kClassOther = 7,
    kClassString = 8,
    kClassNewline = 9,
    kClassEndOfText = 10,
};

inline constexpr char kEndOfText = 0x1A;

using CharClassTable = std::array<uint8_t, 256>;

// Fills the table: every byte "other", then the members of each class.
void init_character_classes(CharClassTable& table);

}  // namespace qx::lang
