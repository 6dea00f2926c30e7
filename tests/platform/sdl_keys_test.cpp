// The window's keys in problem-loop key codes, and the window backend itself on SDL's
// dummy driver: script keys first, then typed ones, and closing ends the session.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/errors.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/sdl_keys.h"
#include "scratch_folder.h"

namespace qx::platform {
namespace {

SDL_Keysym keysym(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.mod = mod;
    return key;
}

TEST(SdlKeysTest, KeydownsGiveTheirCodes) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::optional<int> code;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, 13},       {SDLK_ESCAPE, KMOD_NONE, 27},
        {SDLK_TAB, KMOD_NONE, 9},           {SDLK_TAB, KMOD_LSHIFT, -15},
        {SDLK_BACKSPACE, KMOD_NONE, 8},     {SDLK_F1, KMOD_NONE, -59},
        {SDLK_F10, KMOD_NONE, -68},         {SDLK_F2, KMOD_RSHIFT, -85},
        {SDLK_F1, KMOD_LCTRL, -94},         {SDLK_F10, KMOD_LALT, -113},
        {SDLK_END, KMOD_RCTRL, -117},       {SDLK_UP, KMOD_LCTRL, -141},
        {SDLK_HOME, KMOD_NONE, -71},        {SDLK_PAGEDOWN, KMOD_NONE, -81},
        {SDLK_DELETE, KMOD_NONE, -83},      {SDLK_KP_8, KMOD_NONE, -72},
        {SDLK_KP_8, KMOD_NUM, std::nullopt}, {SDLK_e, KMOD_LCTRL, 5},
        {SDLK_z, KMOD_LCTRL, 26},           {SDLK_p, KMOD_LALT, -25},
        {SDLK_1, KMOD_LALT, -120},          {SDLK_0, KMOD_LALT, -129},
        {SDLK_a, KMOD_NONE, std::nullopt},  {SDLK_q, KMOD_RALT, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_for_keydown(keysym(c.sym, c.mod)), c.code) << SDL_GetKeyName(c.sym) << " " << c.mod;
    }
    EXPECT_EQ(key_for_text_byte('!'), '!');
    EXPECT_EQ(key_for_text_byte('~'), '~');
    EXPECT_EQ(key_for_text_byte(0xC3), std::nullopt);
    EXPECT_TRUE(modifiers_claim_text(KMOD_LCTRL));
    EXPECT_TRUE(modifiers_claim_text(KMOD_LALT));
    EXPECT_FALSE(modifiers_claim_text(KMOD_RALT | KMOD_SHIFT));
}

class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        saved_driver_ = driver ? std::optional<std::string>(driver) : std::nullopt;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (saved_driver_) {
            setenv("SDL_VIDEODRIVER", saved_driver_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    static void push_text(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    static void push_key(SDL_Keycode sym) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym = keysym(sym);
        SDL_PushEvent(&event);
    }

    testing::ScratchFolder folder;
    std::optional<std::string> saved_driver_;
};

TEST_F(WindowBackendTest, ScriptKeysComeFirstThenTypedKeysUntilTheWindowCloses) {
    Settings settings;
    settings.key_script_path = folder.write("keys.txt", "\"s\"");
    std::unique_ptr<Platform> platform;
    try {
        platform = std::make_unique<Platform>(settings);
    } catch (const FatalError& error) {
        GTEST_SKIP() << error.message();
    }
    push_text("!");
    push_key(SDLK_F1);
    EXPECT_EQ(platform->poll_key(), 's');
    EXPECT_EQ(platform->poll_key(), '!');
    EXPECT_EQ(platform->wait_key(), keys::kF1);
    EXPECT_EQ(platform->poll_key(), 0);  // a window with nothing typed has no key waiting
    platform->present();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(platform->poll_key(), SessionClosed);
    EXPECT_THROW(platform->wait_key(), SessionClosed);
}

}  // namespace
}  // namespace qx::platform
