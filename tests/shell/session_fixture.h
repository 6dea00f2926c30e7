// A headless machine with the committed fonts, a Screen and a Session over a state file in a
// scratch folder, with problems written straight into the file and a grading routine played by
// the test: each check takes the next result (and message) from a list.
#pragma once

#include <gtest/gtest.h>

#include <deque>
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

namespace qx::shell::testing {

namespace layout = lang::store_layout;

struct ProblemSpec {
    char type = 'R';
    std::uint8_t part = 0;
    std::string text1 = "Question";
    std::vector<std::string> choices;  // text2 .. text6
    std::string response;
    std::int8_t score = 0;
    std::int16_t tries = 0;
};

struct Grade {
    char result;
    std::string message = "Graded.";
};

class SessionFixture {
public:
    // `waits` is a key script for the screens that block for a key (a pause, a help window);
    // keys() drives the problem loop itself.
    explicit SessionFixture(ModeFlags flags = {}, std::int64_t clock = 1000000, const std::string& waits = {})
        : flags_(std::move(flags)) {
        platform::Settings settings;
        settings.headless = true;
        if (!waits.empty()) settings.key_script_path = folder_.write("waits.txt", waits);
        settings.events_path = folder_.file("events.log");
        settings.virtual_clock_start = clock;
        platform_ = std::make_unique<platform::Platform>(settings);
        platform::testing::enter_test_graphics(platform_->vga());
        paths_.state_file = folder_.file("tutorial.fil");
        paths_.problem_file = folder_.file("course.txt");
        paths_.index = folder_.file("course.inx");
        const auto leave = [](int code) { throw ProgramExit{code}; };
        screen_ = std::make_unique<Screen>(*platform_, text_, flags_, leave);
        session_ = std::make_unique<Session>(
            SessionServices{*platform_, *screen_, flags_, paths_, store_, random_, leave});
        session_->set_course_hooks(CourseHooks{{}, [this](lang::VariableStore& block) { grade(block); }});
    }

    // Writes a state file holding `problems` and opens its first problem.
    void begin(const std::vector<ProblemSpec>& problems) {
        store::StateHeader header;
        header.set_count(static_cast<std::int16_t>(problems.size()));
        header.bytes[store::header_field::kCalculator] = 'Y';
        header.bytes[store::header_field::kHelp] = 'Y';
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            header.set_part(k, problems[i].part);
            header.set_score(k, problems[i].score);
            header.set_tries(k, problems[i].tries);
            header.set_key(k, static_cast<std::int16_t>(100 + k));
        }
        store::StateFile file(paths_.state_file);
        file.create(header);
        for (std::size_t i = 0; i < problems.size(); ++i) {
            lang::VariableStore block;
            const ProblemSpec& p = problems[i];
            block.bytes[layout::kType] = static_cast<std::uint8_t>(p.type);
            block.bytes[layout::kPart] = p.part;
            block.bytes[layout::kResult] = 'U';
            block.set_key(static_cast<std::int16_t>(100 + i + 1));
            block.set_text(layout::kText1, p.text1);
            for (std::size_t c = 0; c < p.choices.size() && c < 5; ++c) {
                block.set_text(layout::kText2 + layout::kTextSize * c, p.choices[c]);
            }
            block.set_text(layout::kPrompt, "x =");
            block.set_text(layout::kResponse, p.response);
            block.set_text(layout::kSolution, "The solution.");
            store::ProblemRecord record{};
            store::pack_problem(block, record);
            file.append_record(record);
        }
        session_->state().count_records();
        session_->begin_tutorial();
    }

    // Plays the grading routine: the next result of the list, or "U" when the list is empty.
    void grade(lang::VariableStore& block) {
        graded_responses.emplace_back(block.text(layout::kResponse));
        if (grades.empty()) return;
        block.bytes[layout::kResult] = static_cast<std::uint8_t>(grades.front().result);
        block.set_text(layout::kMessage, grades.front().message);
        grades.pop_front();
    }

    void keys(std::initializer_list<int> codes) {
        for (const int code : codes) session_->turn(code);
    }

    // The state file as a later run reads it.
    store::StateHeader stored_header() const {
        store::StateFile file(paths_.state_file);
        file.read_header();
        return file.header();
    }

    Session& session() { return *session_; }
    Screen& screen() { return *screen_; }
    platform::ScreenImage snapshot() const { return platform_->vga().snapshot(); }
    RandomGenerator& random() { return random_; }
    std::string response() const { return std::string(session_->block().text(layout::kResponse)); }
    std::string events() const { return platform::testing::ScratchFolder::read(folder_.file("events.log")); }
    const FilePaths& paths() const { return paths_; }
    const platform::testing::ScratchFolder& folder() const { return folder_; }

    std::deque<Grade> grades;
    std::vector<std::string> graded_responses;

private:
    platform::testing::ScratchFolder folder_;
    ModeFlags flags_;
    FilePaths paths_;
    mathtext::MathTextContext text_;
    store::ProblemStore store_;
    RandomGenerator random_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Session> session_;
};

}  // namespace qx::shell::testing
