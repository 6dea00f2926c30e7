// The headless platform fed by a key script: polls and blocking waits, shots and waits on the
// way, the virtual clock, the two-byte reads, and the end of the session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/errors.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "scratch_folder.h"

namespace qx::platform {
namespace {

using testing::ScratchFolder;

constexpr std::int64_t kNoonMarch5th2024 = 1709640000;  // 12:00 UTC

class PlatformKeysTest : public ::testing::Test {
protected:
    Settings headless(const std::string& script) {
        Settings settings;
        settings.headless = true;
        settings.key_script_path = folder.write("keys.txt", script);
        settings.shots_folder = folder.file("shots");
        settings.events_path = folder.file("events.log");
        settings.virtual_clock_start = kNoonMarch5th2024;
        return settings;
    }
    std::string events() const { return ScratchFolder::read(folder.file("events.log")); }

    ScratchFolder folder;
};

TEST_F(PlatformKeysTest, PollTakesShotsAndAnswersNoKeyForAWait) {
    Platform platform(headless("\"a\" shot one wait 90 Left shot two"));
    EXPECT_EQ(platform.poll_key(), 'a');
    EXPECT_FALSE(std::filesystem::exists(folder.file("shots/one.png")));
    EXPECT_EQ(platform.poll_key(), 0);  // the shot is taken, then the wait answers no key
    EXPECT_TRUE(std::filesystem::exists(folder.file("shots/one.png")));
    EXPECT_EQ(platform.clock_seconds(), kNoonMarch5th2024 + 90);
    EXPECT_EQ(platform.poll_key(), keys::kLeft);
    // The script is used up: the trailing shot is taken, then the session ends, for good.
    EXPECT_THROW(platform.poll_key(), SessionClosed);
    EXPECT_TRUE(std::filesystem::exists(folder.file("shots/two.png")));
    EXPECT_THROW(platform.poll_key(), SessionClosed);
    EXPECT_THROW(platform.wait_key(), SessionClosed);
    EXPECT_EQ(events(), "shot one\nshot two\n");
}

TEST_F(PlatformKeysTest, BlockingWaitReadsOnPastWaits) {
    Platform platform(headless("wait 2m wait 30 F10"));
    EXPECT_EQ(platform.wait_key(), keys::kF10);
    EXPECT_EQ(platform.clock_seconds(), kNoonMarch5th2024 + 150);
    EXPECT_THROW(platform.wait_key(), SessionClosed);
}

TEST_F(PlatformKeysTest, KeyBytesGiveZeroThenTheScanCode) {
    Platform platform(headless("Ctrl+End \"x\" Up"));
    EXPECT_TRUE(platform.key_hit());
    EXPECT_TRUE(platform.key_hit());  // looking does not take the key
    EXPECT_EQ(platform.read_key_byte(), 0);
    EXPECT_TRUE(platform.key_hit());
    EXPECT_EQ(platform.read_key_byte(), 117);
    EXPECT_EQ(platform.read_key_byte(), 'x');
    EXPECT_TRUE(platform.key_hit());
    EXPECT_EQ(platform.poll_key(), keys::kUp);  // a key found by key_hit is the next one read
    EXPECT_THROW(platform.key_hit(), SessionClosed);
}

TEST_F(PlatformKeysTest, HeadlessWithoutScriptEndsAtTheFirstLook) {
    Settings settings;
    settings.headless = true;
    Platform platform(settings);
    EXPECT_THROW(platform.poll_key(), SessionClosed);
}

TEST_F(PlatformKeysTest, VirtualClockGivesTheLocalDate) {
    const char* old_tz = std::getenv("TZ");
    const std::string saved = old_tz ? old_tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    Platform platform(headless("wait 1"));
    EXPECT_EQ(platform.clock_seconds(), kNoonMarch5th2024);
    EXPECT_EQ(platform.local_date(), "March 05, 2024");
    if (old_tz) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(PlatformKeysTest, WaitsLeaveTheRealClockAlone) {
    Settings settings = headless("wait 100m");
    settings.virtual_clock_start.reset();
    Platform platform(settings);
    const std::int64_t before = std::time(nullptr);
    EXPECT_EQ(platform.poll_key(), 0);
    EXPECT_LT(platform.clock_seconds() - before, 60);
}

TEST_F(PlatformKeysTest, MalformedScriptFailsAtStart) {
    EXPECT_THROW(Platform platform(headless("Enter Bogus")), FatalError);
}

TEST_F(PlatformKeysTest, TonesAreLoggedAndSilentHeadless) {
    Platform platform(headless(""));
    platform.sound_tone(1000, 15);
    platform.take_shot("exit");
    platform.events().exit(0);
    EXPECT_EQ(events(), "tone 1000 15\nshot exit\nexit 0\n");
}

// The variables are read as the program starts; an unknown video setting is refused by name.
class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

    static constexpr const char* kNames[] = {"QX_VIDEO", "QX_KEYS", "QX_SHOTS", "QX_CLOCK",
                                             "QX_EVENTS", "DISPLAY", "WAYLAND_DISPLAY",
                                             "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(EnvironmentTest, SettingsComeFromTheVariables) {
    Settings plain = Settings::from_environment();
    EXPECT_FALSE(plain.headless);
    EXPECT_FALSE(plain.virtual_clock_start);

    setenv("QX_VIDEO", "headless", 1);
    setenv("QX_KEYS", "k.txt", 1);
    setenv("QX_SHOTS", "shots", 1);
    setenv("QX_CLOCK", "86400", 1);
    setenv("QX_EVENTS", "e.log", 1);
    const Settings set = Settings::from_environment();
    EXPECT_TRUE(set.headless);
    EXPECT_EQ(set.key_script_path, "k.txt");
    EXPECT_EQ(set.shots_folder, "shots");
    EXPECT_EQ(set.virtual_clock_start, 86400);
    EXPECT_EQ(set.events_path, "e.log");
}

TEST_F(EnvironmentTest, BadValuesAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"QX_VIDEO", "QX_VIDEO must be window or headless, not \"vga\"."},
        {"QX_CLOCK", "QX_CLOCK must be whole seconds since 1970, not \"vga\"."},
    };
    for (const auto& [name, message] : cases) {
        setenv(name, "vga", 1);
        try {
            Settings::from_environment();
            ADD_FAILURE() << name;
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), message);
        }
        unsetenv(name);
    }
}

TEST_F(EnvironmentTest, WindowWithoutDisplayTellsHowToRunHeadless) {
    setenv("SDL_VIDEODRIVER", "x11", 1);  // with DISPLAY unset this driver cannot start
    Settings settings;
    try {
        Platform platform(settings);
        GTEST_SKIP() << "a display could be opened";
    } catch (const FatalError& error) {
        EXPECT_NE(error.message().find("QX_VIDEO=headless"), std::string::npos) << error.message();
    }
}

}  // namespace
}  // namespace qx::platform
