// Key codes as the problem loop reads them: a character key is its character code, an
// extended key the negated PC scan code. The key script's names and the window's keyboard
// both translate to these codes through the tables here.
#pragma once

#include <optional>
#include <string_view>

namespace qx::platform {

// Scan codes of the keys with a name of their own.
namespace scan {
inline constexpr int kShiftTab = 15;
inline constexpr int kF1 = 59;        // F1..F10 are 59..68
inline constexpr int kShiftF1 = 84;   // 84..93
inline constexpr int kCtrlF1 = 94;    // 94..103
inline constexpr int kAltF1 = 104;    // 104..113
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlPgDn = 118;
inline constexpr int kCtrlHome = 119;
inline constexpr int kAlt1 = 120;     // Alt+1..Alt+9 are 120..128, Alt+0 is 129
inline constexpr int kCtrlPgUp = 132;
inline constexpr int kCtrlUp = 141;
inline constexpr int kCtrlDown = 145;
}  // namespace scan

inline constexpr int kEnterKey = 13;
inline constexpr int kEscKey = 27;
inline constexpr int kTabKey = 9;
inline constexpr int kBackspaceKey = 8;

constexpr int extended_key(int scan_code) { return -scan_code; }

// Ctrl with a letter (either case) gives 1..26.
std::optional<int> ctrl_letter_key(char letter);
// Alt with a letter or a digit gives the scan code of that key's position on the keyboard.
std::optional<int> alt_letter_key(char letter);
std::optional<int> alt_digit_key(char digit);
// Function keys 1..10, plain or with one modifier ("", "shift", "ctrl", "alt").
std::optional<int> function_key(std::string_view modifier, int number);

// A key script name ("Enter", "Ctrl+End", "alt+p", "F10"), not case-sensitive.
std::optional<int> key_for_name(std::string_view name);

}  // namespace qx::platform
