// The web page backend: the screen drawn into the page's canvas "screen" at its own 640 by 480
// pixels, the canvas's key events, and tones through the page's audio. The program runs on the
// page's only thread, so waiting for a key or a tone sleeps and lets the page run meanwhile.
// While the program waits with every key dealt with and the screen shown, it tells the page it
// has settled: the page keeps its storage then, and a test may look at the screen.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/web_keys.h"

namespace qx::platform {
namespace {

// The page's hooks are optional: a page without them still shows the program. Each call puts
// one rectangle of pixels on the canvas; the page counts them (qxFramesDrawn) so that a test can
// tell that an idle screen is not drawn again.
EM_JS(void, page_draw, (const std::uint8_t* rgba, int left, int top, int width, int height), {
    const canvas = document.getElementById('screen');
    if (!canvas) return;
    const bytes = HEAPU8.slice(rgba, rgba + width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer),
                                                       width, height), left, top);
    Module['qxFramesDrawn'] = (Module['qxFramesDrawn'] || 0) + 1;
});

EM_JS(void, page_settled, (int settled), {
    Module['qxSettled'] = settled != 0;
    if (settled && Module['onSettled']) Module['onSettled']();
});

EM_JS(void, page_key_taken, (), {
    Module['qxKeysTaken'] = (Module['qxKeysTaken'] || 0) + 1;
    Module['qxSettled'] = false;
});

// The live region holds what the screen has shown since the program last took a key.
EM_JS(void, page_speak, (const char* words, int replace), {
    const region = document.getElementById('spoken');
    if (!region) return;
    const text = UTF8ToString(words);
    region.textContent = replace || !region.textContent ? text : region.textContent + ' ' + text;
});

// A square wave at a tenth of full volume; a page that may not make sound stays silent.
EM_JS(void, page_tone, (int hertz, int milliseconds), {
    try {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        if (!Module['qxAudio']) Module['qxAudio'] = new Context();
        const audio = Module['qxAudio'];
        const oscillator = audio.createOscillator();
        const gain = audio.createGain();
        oscillator.type = 'square';
        oscillator.frequency.value = hertz;
        gain.gain.value = 0.1;
        oscillator.connect(gain);
        gain.connect(audio.destination);
        const start = audio.currentTime;
        oscillator.start(start);
        oscillator.stop(start + milliseconds / 1000);
    } catch (error) {
    }
});

// What the screen waits for, for the page's buttons and clicks.
EM_JS(void, page_screen_state, (const char* what), {
    Module['qxScreen'] = UTF8ToString(what);
    if (Module['onScreenState']) Module['onScreenState'](Module['qxScreen']);
});

EM_JS(int, page_has_screen, (), { return document.getElementById('screen') ? 1 : 0; });

// The problem loop polls for keys every few milliseconds; on the page each wake-up costs a
// return to the browser and back, so a poll waits at least this long: a key pressed meanwhile
// is seen within a few frames, and the idle page uses about one percent of a core.
constexpr int kIdleWaitMilliseconds = 40;

class WebDisplay final : public Display {
public:
    WebDisplay() {
        if (page_has_screen() == 0) {
            throw FatalError("The page has no canvas with the id \"screen\" to show the tutor in.");
        }
        emscripten_set_keydown_callback("#screen", this, true, &WebDisplay::on_keydown);
    }
    ~WebDisplay() override {
        emscripten_set_keydown_callback("#screen", nullptr, true, nullptr);
    }
    WebDisplay(const WebDisplay&) = delete;
    WebDisplay& operator=(const WebDisplay&) = delete;

    bool shows_cheaply() const override { return true; }

    // The program shows its screen on every turn of its loops, mostly unchanged; only the
    // bands of rows that changed are drawn, each as narrow as its changed columns, so an idle
    // screen costs a comparison and a blinking cursor two small rectangles.
    void show(const ScreenImage& pixels) override {
        if (pixels.size() < shown_.size()) return;
        Band band;
        for (int y = 0; y < kScreenHeight; ++y) {
            const auto changed = changed_columns(pixels, y);
            if (!changed) {
                if (band.height > 0) draw(pixels, band);
                band = Band{};
            } else if (band.height == 0) {
                band = Band{y, 1, changed->first, changed->second};
            } else {
                band.left = std::min(band.left, changed->first);
                band.right = std::max(band.right, changed->second);
                ++band.height;
            }
        }
        if (band.height > 0) draw(pixels, band);
        drawn_ = true;
    }

    bool collect_keys(std::deque<int>& keys, int timeout_ms) override {
        if (timeout_ms > 0 && pressed_.empty()) {
            const bool settled = keys.empty();
            if (settled) page_settled(1);
            emscripten_sleep(static_cast<unsigned>(std::max(timeout_ms, kIdleWaitMilliseconds)));
            if (settled) page_settled(0);
        }
        keys.insert(keys.end(), pressed_.begin(), pressed_.end());
        pressed_.clear();
        return true;
    }

    void tell_screen(const std::string& what) override { page_screen_state(what.c_str()); }

    void play_tone(int hertz, int milliseconds) override {
        if (milliseconds <= 0) return;
        if (hertz > 0) page_tone(hertz, milliseconds);
        emscripten_sleep(static_cast<unsigned>(milliseconds));
    }

    void speak(std::string_view words, bool after_key) override {
        if (!words.empty()) page_speak(std::string(words).c_str(), after_key ? 1 : 0);
    }

private:
    // Keys that give a code are the tutor's: the browser's own use of them (F1 help, Tab to the
    // next element, Ctrl+P printing) is stopped where the browser lets a page stop it. Keys
    // held with the Meta key are left to the browser.
    static EM_BOOL on_keydown(int, const EmscriptenKeyboardEvent* event, void* self) {
        if (event->metaKey) return EM_FALSE;
        const WebKeyEvent key{event->key, event->code, event->shiftKey != 0, event->ctrlKey != 0,
                              event->altKey != 0};
        const auto code = key_for_web_event(key);
        if (!code) return EM_FALSE;
        static_cast<WebDisplay*>(self)->pressed_.push_back(*code);
        page_key_taken();
        return EM_TRUE;
    }

    // Rows top..top+height-1, columns left..right-1.
    struct Band {
        int top = 0, height = 0, left = 0, right = 0;
    };

    static std::size_t at(int x, int y) {
        return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
    }

    // The first changed column of row y and the one after its last, if any changed.
    std::optional<std::pair<int, int>> changed_columns(const ScreenImage& pixels, int y) const {
        if (drawn_ && std::memcmp(&pixels[at(0, y)], &shown_[at(0, y)], kScreenWidth) == 0) {
            return std::nullopt;
        }
        if (!drawn_) return std::pair{0, kScreenWidth};
        int first = 0;
        while (pixels[at(first, y)] == shown_[at(first, y)]) ++first;
        int last = kScreenWidth;
        while (pixels[at(last - 1, y)] == shown_[at(last - 1, y)]) --last;
        return std::pair{first, last};
    }

    // Puts the band on the canvas and remembers it as shown.
    void draw(const ScreenImage& pixels, const Band& band) {
        const int width = band.right - band.left;
        std::size_t out = 0;
        for (int y = band.top; y < band.top + band.height; ++y) {
            for (int x = band.left; x < band.right; ++x) {
                shown_[at(x, y)] = pixels[at(x, y)];
                const std::uint32_t colour = kPalette[pixels[at(x, y)] & 15];
                rgba_[out++] = static_cast<std::uint8_t>(colour >> 16);
                rgba_[out++] = static_cast<std::uint8_t>(colour >> 8);
                rgba_[out++] = static_cast<std::uint8_t>(colour);
                rgba_[out++] = 255;
            }
        }
        page_draw(rgba_.data(), band.left, band.top, width, band.height);
    }

    // The pixels the canvas shows; before the first show, none are.
    std::vector<std::uint8_t> shown_ = std::vector<std::uint8_t>(kScreenWidth * kScreenHeight);
    bool drawn_ = false;
    std::vector<std::uint8_t> rgba_ = std::vector<std::uint8_t>(kScreenWidth * kScreenHeight * 4);
    std::vector<int> pressed_;  // keys pressed since the program last collected them
};

}  // namespace

std::unique_ptr<Display> open_display() { return std::make_unique<WebDisplay>(); }

}  // namespace qx::platform
