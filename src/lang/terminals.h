// The terminal symbols of the algorithm language: the scanner's token codes and every reserved
// word, operator and punctuator, numbered as the parse tables number them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qx::lang {

inline constexpr int kTerminalCount = 137;

// Token codes that the scanner produces before lookup; keywords and symbols follow them.
enum Terminal : int16_t {
    kTokError = 0,
    kTokIdentifier = 1,
    kTokOperator = 2,
    kTokPunctuator = 3,
    kTokInteger = 4,
    kTokHexadecimal = 5,
    kTokReal = 6,
    kTokString = 7,
    kTokEof = 8,
    kTokSemicolon = 9,
    kTokCase = 98,
};

// Lexical errors are negative token codes.
enum LexicalError : int16_t {
    kLexBadHex = -4,
    kLexBadExponent = -6,
    kLexBadString = -7,
    kLexOpenComment = -8,
};

// The names of terminals 0..136 in their fixed order.
extern const std::array<std::string_view, kTerminalCount> kTerminalNames;

}  // namespace qx::lang
