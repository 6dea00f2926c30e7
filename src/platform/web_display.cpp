// The web page backend: the screen drawn into the page's canvas "screen" at its own 640 by 480
// pixels, the canvas's key events, and tones through the page's audio. The program runs on the
// page's only thread, so waiting for a key or a tone sleeps and lets the page run meanwhile.
// While the program waits with every key dealt with and the screen shown, it tells the page it
// has settled: the page keeps its storage then, and a test may look at the screen.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/web_keys.h"

namespace qx::platform {
namespace {

// The page's hooks are optional: a page without them still shows the program.
EM_JS(void, page_draw, (const std::uint8_t* rgba, int width, int height), {
    const canvas = document.getElementById('screen');
    if (!canvas) return;
    const bytes = HEAPU8.slice(rgba, rgba + width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer),
                                                       width, height), 0, 0);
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

EM_JS(int, page_has_screen, (), { return document.getElementById('screen') ? 1 : 0; });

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

    void show(const ScreenImage& pixels) override {
        const std::size_t count = std::min(pixels.size(), rgba_.size() / 4);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t colour = kPalette[pixels[i] & 15];
            rgba_[i * 4] = static_cast<std::uint8_t>(colour >> 16);
            rgba_[i * 4 + 1] = static_cast<std::uint8_t>(colour >> 8);
            rgba_[i * 4 + 2] = static_cast<std::uint8_t>(colour);
            rgba_[i * 4 + 3] = 255;
        }
        page_draw(rgba_.data(), kScreenWidth, kScreenHeight);
    }

    bool collect_keys(std::deque<int>& keys, int timeout_ms) override {
        if (timeout_ms > 0 && pressed_.empty()) {
            const bool settled = keys.empty();
            if (settled) page_settled(1);
            emscripten_sleep(static_cast<unsigned>(timeout_ms));
            if (settled) page_settled(0);
        }
        keys.insert(keys.end(), pressed_.begin(), pressed_.end());
        pressed_.clear();
        return true;
    }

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

    std::vector<std::uint8_t> rgba_ = std::vector<std::uint8_t>(kScreenWidth * kScreenHeight * 4);
    std::vector<int> pressed_;  // keys pressed since the program last collected them
};

}  // namespace

std::unique_ptr<Display> open_display() { return std::make_unique<WebDisplay>(); }

}  // namespace qx::platform
