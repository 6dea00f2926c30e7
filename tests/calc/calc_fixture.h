// A headless machine with the committed fonts, a Screen and a Session over one free-response
// problem in a scratch folder, with the calculator's plot texts caught instead of drawn and
// an optional key script for the grapher's own key reads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mathtext/layout_context.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/scratch_folder.h"
#include "platform/test_graphics.h"
#include "shell/screen.h"
#include "shell/session.h"

namespace qx::calc::testing {

namespace layout = lang::store_layout;

struct CalcSetup {
    bool calculator = true;
    bool grapher = true;
    char type = 'R';  // the problem's type: free response, or multiple or selective choice
};

class CalcFixture {
public:
    explicit CalcFixture(CalcSetup setup = {}, const std::string& key_script = "") {
        platform::Settings settings;
        settings.headless = true;
        settings.events_path = folder_.file("events.log");
        if (!key_script.empty()) settings.key_script_path = folder_.write("keys.txt", key_script);
        settings.virtual_clock_start = 1000000;
        platform_ = std::make_unique<platform::Platform>(settings);
        platform::testing::enter_test_graphics(platform_->vga());
        paths_.state_file = folder_.file("tutorial.fil");
        const auto leave = [](int code) { throw ProgramExit{code}; };
        screen_ = std::make_unique<shell::Screen>(*platform_, text_, flags_, leave);
        session_ = std::make_unique<shell::Session>(
            shell::SessionServices{*platform_, *screen_, flags_, paths_, store_, random_, leave});
        session_->calculator().set_plot_runner(
            [this](std::string& text, int line, int step) { plots.push_back({text, line, step}); });
        begin(setup);
    }

    void keys(std::initializer_list<int> codes) {
        for (const int code : codes) session_->turn(code);
    }
    void type(std::string_view text) {
        for (const char c : text) session_->turn(static_cast<unsigned char>(c));
    }

    shell::Session& session() { return *session_; }
    shell::Screen& screen() { return *screen_; }
    Calculator& calculator() { return session_->calculator(); }
    platform::ScreenImage snapshot() const { return platform_->vga().snapshot(); }
    std::string response() const { return std::string(session_->block().text(layout::kResponse)); }
    std::string events() const { return platform::testing::ScratchFolder::read(folder_.file("events.log")); }
    int tones() const {
        const std::string log = events();
        int count = 0;
        for (std::size_t at = log.find("tone "); at != std::string::npos; at = log.find("tone ", at + 1)) ++count;
        return count;
    }

    struct Plot {
        std::string text;
        int line, step;
    };
    std::vector<Plot> plots;

private:
    void begin(CalcSetup setup) {
        store::StateHeader header;
        header.set_count(1);
        header.bytes[store::header_field::kCalculator] = setup.calculator ? 'Y' : 'N';
        header.bytes[store::header_field::kGrapher] = setup.grapher ? 'Y' : 'N';
        header.bytes[store::header_field::kHelp] = 'Y';
        header.set_key(1, 101);
        store::StateFile file(paths_.state_file);
        file.create(header);
        lang::VariableStore block;
        block.bytes[layout::kType] = static_cast<std::uint8_t>(setup.type);
        block.bytes[layout::kResult] = 'U';
        block.set_key(101);
        block.set_text(layout::kText1, "Question");
        block.set_text(layout::kPrompt, "x =");
        for (std::size_t c = 0; c < 5; ++c) block.set_text(layout::kText2 + layout::kTextSize * c, "Choice");
        if (setup.type == 'M') block.set_text(layout::kAnswer, "1");
        if (setup.type == 'S') block.set_text(layout::kAnswer, "YNNYN");
        store::ProblemRecord record{};
        store::pack_problem(block, record);
        file.append_record(record);
        session_->state().count_records();
        session_->begin_tutorial();
    }

    platform::testing::ScratchFolder folder_;
    shell::ModeFlags flags_;
    shell::FilePaths paths_;
    mathtext::MathTextContext text_;
    store::ProblemStore store_;
    RandomGenerator random_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<shell::Screen> screen_;
    std::unique_ptr<shell::Session> session_;
};

}  // namespace qx::calc::testing
