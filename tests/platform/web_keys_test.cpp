// The page's key events in problem-loop key codes: every key a key script names, pressed on the
// page, gives the code that name stands for, so a script played through the page and the same
// script read by the program type the same keys.
#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "platform/web_keys.h"

namespace qx::platform {
namespace {

TEST(WebKeysTest, ScriptKeyNamesPressedOnThePageGiveTheirCodes) {
    struct Case {
        const char* script_name;
        WebKeyEvent event;
    };
    const Case cases[] = {
        {"Enter", {"Enter", "Enter"}},
        {"Esc", {"Escape", "Escape"}},
        {"Tab", {"Tab", "Tab"}},
        {"Shift+Tab", {"Tab", "Tab", true}},
        {"Backspace", {"Backspace", "Backspace"}},
        {"Space", {" ", "Space"}},
        {"Del", {"Delete", "Delete"}},
        {"Ins", {"Insert", "Insert"}},
        {"Home", {"Home", "Home"}},
        {"End", {"End", "End"}},
        {"Left", {"ArrowLeft", "ArrowLeft"}},
        {"Right", {"ArrowRight", "ArrowRight"}},
        {"Up", {"ArrowUp", "ArrowUp"}},
        {"Down", {"ArrowDown", "ArrowDown"}},
        {"PgUp", {"PageUp", "PageUp"}},
        {"PgDn", {"PageDown", "PageDown"}},
        {"F1", {"F1", "F1"}},
        {"F10", {"F10", "F10"}},
        {"Shift+F2", {"F2", "F2", true}},
        {"Ctrl+End", {"End", "End", false, true}},
        {"Ctrl+Up", {"ArrowUp", "ArrowUp", false, true}},
        {"Ctrl+Home", {"Home", "Home", false, true}},
        {"Ctrl+PgDn", {"PageDown", "PageDown", false, true}},
        {"Ctrl+E", {"e", "KeyE", false, true}},
        {"Ctrl+F", {"f", "KeyF", false, true}},
        {"Ctrl+L", {"l", "KeyL", false, true}},
        {"Ctrl+P", {"p", "KeyP", false, true}},
        {"Ctrl+R", {"R", "KeyR", true, true}},
        {"Ctrl+Z", {"z", "KeyZ", false, true}},
        {"Alt+P", {"p", "KeyP", false, false, true}},
        {"Alt+1", {"1", "Digit1", false, false, true}},
        {"Alt+F10", {"F10", "F10", false, false, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_for_web_event(c.event), key_for_name(c.script_name)) << c.script_name;
    }
}

TEST(WebKeysTest, CharactersAndKeysWithoutACode) {
    struct Case {
        WebKeyEvent event;
        std::optional<int> code;
    };
    const Case cases[] = {
        {{"a", "KeyA"}, 'a'},
        {{"A", "KeyA", true}, 'A'},
        {{"^", "BracketLeft", true}, '^'},
        {{"~", "Backquote", true}, '~'},
        // The third-character key of a layout (Ctrl and Alt together) types its character.
        {{"@", "KeyQ", false, true, true}, '@'},
        // A layout whose Alt changes the character still gives the Alt code of the key's place.
        {{"\xCF\x80", "KeyP", false, false, true}, key_for_name("Alt+P")},
        {{"\xC3\xA9", "Digit2"}, std::nullopt},
        {{"Shift", "ShiftLeft", true}, std::nullopt},
        {{"Control", "ControlLeft", false, true}, std::nullopt},
        {{"F11", "F11"}, std::nullopt},
        {{"F0", "F0"}, std::nullopt},
        {{"Dead", "Quote"}, std::nullopt},
        {{"Insert", "Insert", false, true}, std::nullopt},
        {{";", "Semicolon", false, true}, std::nullopt},
        // A click on the screen: its pixel, which must lie on the screen.
        {{"Pointer", "0 0"}, pointer_key({0, 0})},
        {{"Pointer", "639 479"}, pointer_key({639, 479})},
        {{"Pointer", "640 10"}, std::nullopt},
        {{"Pointer", "10 480"}, std::nullopt},
        {{"Pointer", "10"}, std::nullopt},
        {{"Pointer", "1 2 3"}, std::nullopt},
        {{"Pointer", "-1 2"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_for_web_event(c.event), c.code) << c.event.key << " " << c.event.code;
    }
}

TEST(WebKeysTest, APointerCodeKeepsItsPixelAndIsNoKey) {
    for (const PointerPosition at : {PointerPosition{0, 0}, PointerPosition{639, 479},
                                     PointerPosition{320, 17}}) {
        const int code = pointer_key(at);
        EXPECT_TRUE(is_pointer_key(code));
        EXPECT_EQ(pointer_position(code).x, at.x);
        EXPECT_EQ(pointer_position(code).y, at.y);
    }
    for (const int key : {0, 255, keys::kCtrlDown, keys::kF1}) EXPECT_FALSE(is_pointer_key(key));
}

}  // namespace
}  // namespace qx::platform
