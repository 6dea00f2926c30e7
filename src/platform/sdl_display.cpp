// The SDL window, its keyboard events and the sound device.
#include "platform/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/sdl_keys.h"

namespace qx::platform {
namespace {

constexpr int kWindowScale = 2;
constexpr int kSampleRate = 22050;
constexpr Sint16 kToneVolume = 3000;

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// SDL started for the window and shut down after everything made with it is gone.
struct SdlLibrary {
    bool started = false;
    ~SdlLibrary() {
        if (started) SDL_Quit();
    }
};

struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    ~AudioDevice() {
        if (id != 0) SDL_CloseAudioDevice(id);
    }
};

// With no display SDL falls back to drivers that show nothing; a window there would wait for
// keys nobody can type. They count only when asked for by name in SDL_VIDEODRIVER.
bool real_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string_view name(driver);
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && name == asked;
}

[[noreturn]] void no_display(const char* what) {
    throw FatalError(format_text(
        "No window can be opened: %s (%s). Set QX_VIDEO=headless to run without a display.", what,
        SDL_GetError()));
}

}  // namespace

struct SdlDisplay::Impl {
    // Members are destroyed in reverse order: the library last.
    SdlLibrary library;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    std::vector<Uint32> argb = std::vector<Uint32>(kScreenWidth * kScreenHeight);
    bool closed = false;
    bool audio_tried = false;
    AudioDevice audio;
    int audio_rate = kSampleRate;

    void redraw() {
        SDL_UpdateTexture(texture.get(), nullptr, argb.data(), kScreenWidth * sizeof(Uint32));
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer.get());
    }

    void handle(const SDL_Event& event, std::deque<int>& keys) {
        switch (event.type) {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                redraw();
            }
            break;
        case SDL_KEYDOWN:
            if (auto code = key_for_keydown(event.key.keysym)) keys.push_back(*code);
            break;
        case SDL_TEXTINPUT:
            if (modifiers_claim_text(static_cast<Uint16>(SDL_GetModState()))) break;
            for (const char* ch = event.text.text; *ch != 0; ++ch) {
                if (auto code = key_for_text_byte(static_cast<unsigned char>(*ch))) {
                    keys.push_back(*code);
                }
            }
            break;
        default:
            break;
        }
    }

    // The sound device is opened on the first tone; when there is none, tones stay silent.
    bool open_audio() {
        if (audio_tried) return audio.id != 0;
        audio_tried = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        SDL_AudioSpec have{};
        audio.id =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (audio.id == 0) return false;
        audio_rate = have.freq;
        SDL_PauseAudioDevice(audio.id, 0);
        return true;
    }
};

SdlDisplay::SdlDisplay() : impl_(std::make_unique<Impl>()) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) no_display("the video system did not start");
    impl_->library.started = true;
    if (!real_display()) {
        SDL_SetError("only the %s video driver started", SDL_GetCurrentVideoDriver());
        no_display("there is no display");
    }
    impl_->window.reset(SDL_CreateWindow("QX Tutor", SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, kScreenWidth * kWindowScale,
                                         kScreenHeight * kWindowScale, SDL_WINDOW_RESIZABLE));
    if (!impl_->window) no_display("the window could not be created");
    impl_->renderer.reset(SDL_CreateRenderer(impl_->window.get(), -1, 0));
    if (!impl_->renderer) no_display("the window cannot be drawn in");
    // Whole-number scaling keeps every screen pixel the same size; the rest is black border.
    SDL_RenderSetLogicalSize(impl_->renderer.get(), kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(impl_->renderer.get(), SDL_TRUE);
    impl_->texture.reset(SDL_CreateTexture(impl_->renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                           kScreenHeight));
    if (!impl_->texture) no_display("the screen image could not be created");
    SDL_StartTextInput();
}

SdlDisplay::~SdlDisplay() = default;

}  // namespace qx::platform

// The entry of the window module, looked up by name when the tutor opens its window. A
// failure comes back as its message, so that no exception crosses into the program.
extern "C" qx::platform::Display* qx_open_window(char* message, std::size_t size) {
    try {
        return std::make_unique<qx::platform::SdlDisplay>().release();
    } catch (const std::exception& error) {
        std::snprintf(message, size, "%s", error.what());
        return nullptr;
    }
}

namespace qx::platform {

void SdlDisplay::show(const ScreenImage& pixels) {
    const std::size_t count = std::min(pixels.size(), impl_->argb.size());
    for (std::size_t i = 0; i < count; ++i) {
        impl_->argb[i] = 0xFF000000u | kPalette[pixels[i] & 15];
    }
    impl_->redraw();
}

bool SdlDisplay::collect_keys(std::deque<int>& keys, int timeout_ms) {
    SDL_Event event;
    if (timeout_ms > 0 && SDL_WaitEventTimeout(&event, timeout_ms) != 0) {
        impl_->handle(event, keys);
    }
    while (SDL_PollEvent(&event) != 0) impl_->handle(event, keys);
    return !impl_->closed;
}

void SdlDisplay::play_tone(int hertz, int milliseconds) {
    if (milliseconds <= 0) return;
    if (hertz <= 0 || !impl_->open_audio()) {
        SDL_Delay(static_cast<Uint32>(milliseconds));
        return;
    }
    const int rate = impl_->audio_rate;
    const auto count = static_cast<std::size_t>(static_cast<long long>(rate) * milliseconds / 1000);
    std::vector<Sint16> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each half period is one level of the square wave.
        const long long half_periods = static_cast<long long>(i) * hertz * 2 / rate;
        samples[i] = half_periods % 2 == 0 ? kToneVolume : static_cast<Sint16>(-kToneVolume);
    }
    SDL_QueueAudio(impl_->audio.id, samples.data(), static_cast<Uint32>(count * sizeof(Sint16)));
    // The tone blocks as the speaker's timed wait did; the device drains its queue meanwhile.
    const Uint32 deadline = SDL_GetTicks() + static_cast<Uint32>(milliseconds) + 250;
    while (SDL_GetQueuedAudioSize(impl_->audio.id) > 0 && SDL_GetTicks() < deadline) SDL_Delay(5);
}

}  // namespace qx::platform
