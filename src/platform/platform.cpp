// The machine the system runs on: the screen with its display backend, the keyboard fed by
// the key script before the real keys, the real or virtual clock, tones and screenshots.
#include "platform/platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <limits>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/key_script.h"
#include "platform/png_writer.h"

namespace qx::platform {
namespace {

// One delay unit of a tone lasts 5 ms, so each 15-unit tone of the alert signal is 75 ms.
constexpr int kMillisecondsPerUnit = 5;
constexpr int kLongestToneUnits = 12'000;  // one minute
// A polling loop shows the screen at most this often; each poll with nothing to read waits
// this long for an event, so an idle loop does not take a whole processor.
constexpr auto kPresentInterval = std::chrono::milliseconds(16);
constexpr int kIdlePollMilliseconds = 2;
// A blocking wait looks at the window this often.
constexpr int kWaitSliceMilliseconds = 50;

}  // namespace

struct Platform::Impl {
    explicit Impl(const Settings& given)
        : settings(given),
          events(given.events_path),
          vga(events),
          script(given.key_script_path.empty() ? std::vector<ScriptItem>{}
                                               : read_key_script(given.key_script_path)),
          display(given.headless ? nullptr : open_display()),
          virtual_seconds(given.virtual_clock_start.value_or(0)) {}

    Settings settings;
    EventLog events;
    Vga vga;
    std::vector<ScriptItem> script;
    std::size_t next_item = 0;
    std::unique_ptr<Display> display;  // none when headless
    std::deque<int> typed;               // keys typed in the window, oldest first
    std::optional<int> looked_ahead;     // a key that key_hit found and left for the reader
    int pending_scan = 0;                // the second byte of an extended key read by bytes
    bool closed = false;
    std::int64_t virtual_seconds;
    std::chrono::steady_clock::time_point last_present{};
    bool key_since_present = false;  // a key was handed out after the screen was last shown
    bool key_since_speech = true;    // a key was handed out after words were last spoken

    void present() {
        if (!display) return;
        display->show(vga.snapshot());
        last_present = std::chrono::steady_clock::now();
        key_since_present = false;
    }

    int hand_out(int key) {
        key_since_present = true;
        key_since_speech = true;
        return key;
    }

    // A clock started near the end of time stays there rather than overflowing.
    void advance_clock(std::int64_t seconds) {
        constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
        virtual_seconds = virtual_seconds > kLatest - seconds ? kLatest : virtual_seconds + seconds;
    }

    [[noreturn]] void close_session() {
        closed = true;
        throw SessionClosed{};
    }

    void collect(int timeout_ms) {
        if (display && !display->collect_keys(typed, timeout_ms)) close_session();
    }

    void take_shot(const std::string& name) {
        if (!settings.shots_folder.empty()) {
            // A missing folder is made; if that fails, writing the file reports it.
            std::error_code ignored;
            std::filesystem::create_directories(settings.shots_folder, ignored);
            write_png((std::filesystem::path(settings.shots_folder) / (name + ".png")).string(),
                      vga.snapshot());
        }
        events.shot(name);
    }

    // The next key for a poll (0 when none) or for a blocking wait. Script items come first:
    // shots are taken on the way, and a wait lets virtual time pass and, for a poll, answers
    // that no key is waiting.
    int next_key(bool blocking) {
        if (closed) throw SessionClosed{};
        collect(0);
        while (next_item < script.size()) {
            const ScriptItem& item = script[next_item++];
            switch (item.kind) {
            case ScriptItem::Kind::shot:
                take_shot(item.name);
                break;
            case ScriptItem::Kind::wait:
                if (settings.virtual_clock_start) advance_clock(item.seconds);
                if (!blocking) return 0;
                break;
            case ScriptItem::Kind::key:
                return hand_out(item.key);
            }
        }
        // With nobody at a keyboard, a used-up script ends the session as closing the window
        // does; otherwise the polling loop would spin for ever.
        if (!display) close_session();
        if (blocking) {
            present();
            while (typed.empty()) collect(kWaitSliceMilliseconds);
        } else {
            // Once the keys typed so far have been dealt with, the screen shows their effect at
            // once; a page waiting for the program to settle relies on that.
            const bool settled = typed.empty() && key_since_present;
            if (settled || display->shows_cheaply() ||
                std::chrono::steady_clock::now() - last_present >= kPresentInterval) {
                present();
            }
            if (typed.empty()) collect(kIdlePollMilliseconds);
            if (typed.empty()) return 0;
        }
        const int key = typed.front();
        typed.pop_front();
        return hand_out(key);
    }

    // A key set aside by key_hit, or the second half of an extended key, goes first.
    std::optional<int> held_key() {
        if (pending_scan != 0) {
            const int key = -pending_scan;
            pending_scan = 0;
            return key;
        }
        if (looked_ahead) {
            const int key = *looked_ahead;
            looked_ahead.reset();
            return key;
        }
        return std::nullopt;
    }
};

Platform::Platform(const Settings& settings) : impl_(std::make_unique<Impl>(settings)) {}

Platform::~Platform() = default;

Vga& Platform::vga() { return impl_->vga; }

EventLog& Platform::events() { return impl_->events; }

int Platform::poll_key() {
    if (auto key = impl_->held_key()) return *key;
    return impl_->next_key(false);
}

int Platform::wait_key() {
    if (auto key = impl_->held_key()) return *key;
    return impl_->next_key(true);
}

bool Platform::key_hit() {
    if (impl_->pending_scan != 0 || impl_->looked_ahead) return true;
    const int key = impl_->next_key(false);
    if (key == 0) return false;
    impl_->looked_ahead = key;
    return true;
}

int Platform::read_key_byte() {
    Impl& p = *impl_;
    if (p.pending_scan != 0) {
        const int scan = p.pending_scan;
        p.pending_scan = 0;
        return scan;
    }
    int key = 0;
    if (p.looked_ahead) {
        key = *p.looked_ahead;
        p.looked_ahead.reset();
    } else {
        key = p.next_key(true);
    }
    if (key >= 0) return key;
    p.pending_scan = -key;
    return 0;
}

std::int64_t Platform::clock_seconds() const {
    if (impl_->settings.virtual_clock_start) return impl_->virtual_seconds;
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t Platform::elapsed_seconds() const {
    if (impl_->settings.virtual_clock_start) return impl_->virtual_seconds;
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

bool Platform::virtual_clock() const { return impl_->settings.virtual_clock_start.has_value(); }

std::string Platform::local_date() const {
    return format_local_date(clock_seconds());
}

std::string format_local_date(std::int64_t seconds) {
    const auto now = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%B %d, %Y", &local);
    return std::string(text, length);
}

void Platform::speak(std::string_view words) {
    if (!impl_->display) return;
    impl_->display->speak(words, impl_->key_since_speech);
    impl_->key_since_speech = false;
}

void Platform::sound_tone(int hertz, int units) {
    impl_->events.tone(hertz, units);
    if (impl_->display && units > 0) {
        impl_->display->play_tone(hertz, std::min(units, kLongestToneUnits) * kMillisecondsPerUnit);
    }
}

void Platform::take_shot(const std::string& name) { impl_->take_shot(name); }

void record_failed_start(std::string_view message) {
    const char* events_path = std::getenv("QX_EVENTS");
    const char* shots_folder = std::getenv("QX_SHOTS");
    bool shot = false;
    if (shots_folder != nullptr && *shots_folder != 0) {
        try {
            std::error_code ignored;
            std::filesystem::create_directories(shots_folder, ignored);
            write_png((std::filesystem::path(shots_folder) / "exit.png").string(),
                      ScreenImage(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0));
            shot = true;
        } catch (const FatalError&) {
        }
    }
    if (events_path == nullptr || *events_path == 0) return;
    try {
        EventLog events(events_path);
        events.box(message);
        if (shot) events.shot("exit");
        events.exit(1);
    } catch (const FatalError&) {
    }
}

void Platform::present() { impl_->present(); }

void Platform::tell_screen(const std::string& what) {
    if (impl_->display) impl_->display->tell_screen(what);
}

}  // namespace qx::platform
