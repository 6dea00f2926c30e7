// Key codes as the problem loop reads them: a character key is its character code, an
// extended key the negated PC scan code. `keys` names every key the system reacts to or gives,
// and is the one place their codes are written; the key script's names and the window's
// keyboard both translate to these codes through the tables here.
#pragma once

#include <optional>
#include <string_view>

#include "platform/vga.h"

namespace qx::platform {

constexpr int extended_key(int scan_code) { return -scan_code; }

// The key `offset` places after `first` in a run of keys with consecutive codes (Ctrl+A..Ctrl+Z,
// F1..F10, Alt+1..Alt+0, a letter row with Alt). Extended codes are negated, so their runs count
// down.
constexpr int key_after(int first, int offset) {
    return first < 0 ? first - offset : first + offset;
}

namespace keys {
// The loop's turn with no key waiting.
inline constexpr int kNone = 0;

// Character keys, and Ctrl with a letter (Ctrl+A..Ctrl+Z give 1..26).
inline constexpr int kCtrlA = 1;
inline constexpr int kCtrlD = 4;
inline constexpr int kCtrlE = 5;
inline constexpr int kCtrlF = 6;
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kCtrlEnter = 10;
inline constexpr int kCtrlL = 12;
inline constexpr int kEnter = 13;
inline constexpr int kCtrlP = 16;
inline constexpr int kCtrlR = 18;
inline constexpr int kCtrlZ = 26;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = ' ';
inline constexpr int kAt = '@';
inline constexpr int kCaret = '^';
inline constexpr int kCtrlBackspace = 127;

// Extended keys, in the order of their scan codes.
inline constexpr int kShiftTab = extended_key(15);
inline constexpr int kAltQ = extended_key(16);  // Alt+Q..Alt+P: the top letter row
inline constexpr int kAltP = extended_key(25);
inline constexpr int kAltA = extended_key(30);  // Alt+A..Alt+L: the middle row
inline constexpr int kAltZ = extended_key(44);  // Alt+Z..Alt+M: the bottom row
inline constexpr int kF1 = extended_key(59);    // F2..F10 follow it
inline constexpr int kF2 = key_after(kF1, 1);
inline constexpr int kF3 = key_after(kF1, 2);
inline constexpr int kF4 = key_after(kF1, 3);
inline constexpr int kF5 = key_after(kF1, 4);
inline constexpr int kF6 = key_after(kF1, 5);
inline constexpr int kF7 = key_after(kF1, 6);
inline constexpr int kF8 = key_after(kF1, 7);
inline constexpr int kF9 = key_after(kF1, 8);
inline constexpr int kF10 = key_after(kF1, 9);
inline constexpr int kHome = extended_key(71);
inline constexpr int kUp = extended_key(72);
inline constexpr int kPgUp = extended_key(73);
inline constexpr int kLeft = extended_key(75);
inline constexpr int kRight = extended_key(77);
inline constexpr int kEnd = extended_key(79);
inline constexpr int kDown = extended_key(80);
inline constexpr int kPgDn = extended_key(81);
inline constexpr int kIns = extended_key(82);
inline constexpr int kDel = extended_key(83);
inline constexpr int kShiftF1 = extended_key(84);  // Shift+F1..Shift+F10
inline constexpr int kShiftF2 = key_after(kShiftF1, 1);
inline constexpr int kCtrlF1 = extended_key(94);   // Ctrl+F1..Ctrl+F10
inline constexpr int kAltF1 = extended_key(104);   // Alt+F1..Alt+F10
inline constexpr int kCtrlLeft = extended_key(115);
inline constexpr int kCtrlRight = extended_key(116);
inline constexpr int kCtrlEnd = extended_key(117);
inline constexpr int kCtrlPgDn = extended_key(118);
inline constexpr int kCtrlHome = extended_key(119);
inline constexpr int kAlt1 = extended_key(120);    // Alt+1..Alt+9, then Alt+0
inline constexpr int kAlt0 = key_after(kAlt1, 9);
inline constexpr int kCtrlPgUp = extended_key(132);
inline constexpr int kCtrlUp = extended_key(141);
inline constexpr int kCtrlDown = extended_key(145);
}  // namespace keys

// A click or tap on the screen travels in the key queue as one code above every key's, so it
// reaches the program in its place among the keys; the code holds the pixel clicked, (x, y)
// of the 640 by 480 screen.
struct PointerPosition {
    int x = 0, y = 0;
};
inline constexpr int kPointerFirst = 0x10000;
constexpr int pointer_key(PointerPosition at) {
    return kPointerFirst + at.y * kScreenWidth + at.x;
}
constexpr bool is_pointer_key(int key) {
    return key >= kPointerFirst && key < kPointerFirst + kScreenWidth * kScreenHeight;
}
constexpr PointerPosition pointer_position(int key) {
    return {(key - kPointerFirst) % kScreenWidth, (key - kPointerFirst) / kScreenWidth};
}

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
