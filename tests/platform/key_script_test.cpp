// Reading key scripts: names, quoted text, key codes, shots, waits, comments and the messages
// for tokens that cannot be read.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/key_script.h"

namespace qx::platform {
namespace {

ScriptItem key(int code) { return ScriptItem{ScriptItem::Kind::key, code, {}, 0}; }
ScriptItem shot(const std::string& name) { return ScriptItem{ScriptItem::Kind::shot, 0, name, 0}; }
ScriptItem wait(std::int64_t seconds) { return ScriptItem{ScriptItem::Kind::wait, 0, {}, seconds}; }

struct ScriptCase {
    const char* text;
    std::vector<ScriptItem> items;
};

TEST(KeyScriptTest, ReadsEveryKindOfToken) {
    const ScriptCase cases[] = {
        {"Enter Esc Tab Backspace Space", {key(13), key(27), key(9), key(8), key(32)}},
        {"enter ESC pgup PgDn", {key(13), key(27), key(-73), key(-81)}},
        {"Del Ins Home End Left Right Up Down",
         {key(-83), key(-82), key(-71), key(-79), key(-75), key(-77), key(-72), key(-80)}},
        {"F1 F10 Shift+F2 Ctrl+F1 Alt+F10", {key(-59), key(-68), key(-85), key(-94), key(-113)}},
        {"Ctrl+End Ctrl+Up Ctrl+E Ctrl+F Ctrl+L Ctrl+P Ctrl+R Ctrl+Z",
         {key(-117), key(-141), key(5), key(6), key(12), key(16), key(18), key(26)}},
        {"Alt+P Alt+1 Alt+0 Alt+q alt+a Alt+M", {key(-25), key(-120), key(-129), key(-16), key(-30), key(-50)}},
        {R"("a \"b\" \\ #")", {key('a'), key(' '), key('"'), key('b'), key('"'), key(' '),
                              key('\\'), key(' '), key('#')}},
        {R"("" "x")", {key('x')}},
        {"key:-72 KEY:65 key:255", {key(-72), key(65), key(255)}},
        {"shot first wait 5 wait 90m WAIT 0", {shot("first"), wait(5), wait(90 * 60), wait(0)}},
        {"# a comment \"not text\" Enter\nEsc # another\n  \"y\"#z\n", {key(27), key('y')}},
        {"", {}},
    };
    for (const ScriptCase& c : cases) {
        EXPECT_EQ(parse_key_script(c.text), c.items) << c.text;
    }
}

TEST(KeyScriptTest, UnreadableTokensNameTheTokenAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Enter\n  Ctrl+Q1", "Key script line 2: cannot read \"Ctrl+Q1\": no such key."},
        {"F11", "Key script line 1: cannot read \"F11\": no such key."},
        {"a", "Key script line 1: cannot read \"a\": no such key."},
        {"\n\n\"abc\nEnter", "Key script line 3: cannot read \"\"abc\": the text has no closing quote."},
        {R"("a\n")", "Key script line 1: cannot read \"\"a\\\": only \\\" and \\\\ are escapes."},
        {"key:0", "Key script line 1: cannot read \"key:0\": not a key code from -255 to 255 other than 0."},
        {"key:256", "Key script line 1: cannot read \"key:256\": not a key code from -255 to 255 other than 0."},
        {"Esc wait", "Key script line 1: cannot read \"wait\": a time must follow."},
        {"wait\n5x", "Key script line 2: cannot read \"5x\": not a time in seconds or minutes."},
        {"wait -5", "Key script line 1: cannot read \"-5\": not a time in seconds or minutes."},
        {"shot", "Key script line 1: cannot read \"shot\": a screenshot name must follow."},
    };
    for (const auto& [text, message] : cases) {
        try {
            parse_key_script(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

TEST(KeyScriptTest, MissingFileIsNamed) {
    EXPECT_THROW(
        {
            try {
                read_key_script("/nonexistent/keys.txt");
            } catch (const FatalError& error) {
                EXPECT_EQ(error.message(), "The key script /nonexistent/keys.txt cannot be opened.");
                throw;
            }
        },
        FatalError);
}

}  // namespace
}  // namespace qx::platform
