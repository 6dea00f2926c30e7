// Demo mode's title page, the generation of its problems from "p.pas" and the grading with
// "s.pas".
#include "shell/demo.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/errors.h"
#include "platform/input_file.h"
#include "platform/file_system.h"
#include "shell/text_screen.h"
#include "store/problem_store.h"
#include "store/routine_runner.h"

namespace qx::shell {

namespace {

namespace field = store::header_field;
namespace layout = lang::store_layout;

constexpr std::int16_t kDemoMark = 1;
constexpr std::int16_t kDemoMinutes = 60;
constexpr const char* kDemoText = "DEMO";
constexpr const char* kTitleText = "\n\n\n          Demo: reads and runs p.pas and s.pas\n\n";
constexpr const char* kWaitText = "\n\n\n          Wait...";
constexpr int kWaitRow = 10;

// How a demo file that is missing or cannot be read is reported.
struct DemoFile {
    const char* path;
    const char* missing_message;
    const char* read_error_message;
};

constexpr DemoFile kAlgorithmFile{kDemoAlgorithmPath,
                                  "The file  p.pas  is not in this directory or is unreadable.",
                                  "There was an error reading p.pas"};
constexpr DemoFile kGradingFile{kDemoGradingPath,
                                "The file  s.pas  is not in this directory or is unreadable.",
                                "There was an error reading s.pas."};

// The whole file followed by byte 26, the end of an algorithm text.
store::AlgorithmText read_demo_file(const DemoFile& demo_file) {
    // No longer a text than a course could hold is read.
    const std::optional<std::string> bytes =
        platform::read_input_file(demo_file.path, store::kMaxTextLength, demo_file.read_error_message);
    if (!bytes) throw FatalError(demo_file.missing_message);
    store::AlgorithmText text(bytes->begin(), bytes->end());
    text.push_back(store::kEndOfText);
    return text;
}


}  // namespace

store::StateHeader fresh_demo_header() {
    store::StateHeader header;
    header.bytes[field::kDemoFlag] = static_cast<std::uint8_t>(kDemoMark);
    header.set_minutes(kDemoMinutes);
    header.set_text(field::kDemoText, 6, kDemoText);
    header.set_text(field::kStudent, 80, kDemoText);
    header.set_text(field::kId, 10, "000000000");
    header.bytes[field::kCalculator] = 'Y';
    header.bytes[field::kGrapher] = 'Y';
    header.bytes[field::kHelp] = 'Y';
    return header;
}

void show_demo_title(graphics::Vga& vga) {
    text_screen::clear_page(vga);
    vga.output_text(kTitleText);
    text_screen::write_at(vga, kWaitRow, 1, kWaitText);
    text_screen::write_banners(vga);
}

Demo::Demo(lang::Interpreter& interpreter) : interpreter_(interpreter) {}

void Demo::generate_demo(int instances, store::StateFile& state, lang::VariableStore& block) {
    store::AlgorithmText text = read_demo_file(kAlgorithmFile);
    store::CompiledRoutine algorithm(interpreter_, block, text);
    // The file is written whole once every problem is generated; one that could never be
    // written is found first.
    if (platform::check_replaceable(state.files(), state.path())) throw FatalError("Could not open  tutorial.fil.");

    store::StateHeader& header = state.header();
    header = fresh_demo_header();
    // The header's slot is filled at the end; the records start at the second slot.
    store::StateImage image(store::kRecordSize, 0);
    // While the demo generates, EJECT writes into the demo's state file.
    const store::EjectPolicy eject =
        store::EjectPolicy::calling([&] { store::append_problem_record(image, header, block, store::kNeverGraded); });

    int last = 0;
    for (int i = 1; i <= instances; ++i) {
        block.clear();
        block.bytes[layout::kResult] = static_cast<std::uint8_t>(store::kNeverGraded);
        algorithm.run(eject);
        last = store::append_problem_record(image, header, block, store::kNeverGraded);
    }
    header.set_count(static_cast<std::int16_t>(last));
    std::copy(header.bytes.begin(), header.bytes.end(), image.begin());
    state.replace(image);
}

void Demo::grade_demo(lang::VariableStore& block) {
    store::AlgorithmText text = read_demo_file(kGradingFile);
    store::CompiledRoutine routine(interpreter_, block, text);
    routine.grade();
}

}  // namespace qx::shell
