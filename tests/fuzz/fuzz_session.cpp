// Fuzz target and soak: a whole run of the tutor, headless, on the bundled course, driven by a
// key script. An input that reads as a key script (the format QX_KEYS reads) is that script; a
// first line "#test" sits a prepared test (login, then every problem), "#master" runs master
// mode, and anything else starts at the tutorial menu. Any other input is a random script: its
// first byte chooses the mode and each further byte one key of a table holding every key the
// screens answer to, after the title screen's Enter or the test's ID. Every run starts from the
// same folder: the course, its index and the font, no state file in tutorial or master mode and
// a fresh copy of the prepared test in test mode, and the virtual clock at the same second.
#include <filesystem>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "shell/tutor.h"
#include "store/course_indexer.h"
#include "store/problem_runner.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kClock = 1700000000;
constexpr const char* kCourse = "zedevur";
// Every kind of problem of the course: multiple choice (4), selective choice (7), free
// responses, and the structured answers of the editor (11 on).
constexpr const char* kTestSelection = "4 7 106 1 301 1005 11 12 13 14 15 16 17 18";
// Typed at the login, the ID fills its nine cells with blanks behind it.
constexpr const char* kTestId = "12345    ";
constexpr const char* kReadyTest = "ready_test.fil";

std::string read_all(const std::string& path) {
    qx::FileHandle in = qx::open_file(path, "rb");
    std::string bytes;
    char buffer[4096];
    for (std::size_t got; in && (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) bytes.append(buffer, got);
    return bytes;
}

// The test the "#test" runs sit: prepared as a tutorial of the selection, given the student's
// ID, with every aid allowed and the fresh header's 100 minutes.
void prepare_test(const qx::fuzz::ScratchFolder& folder) {
    qx::store::StateFile state(folder.file(kReadyTest));
    qx::store::StateHeader header = qx::store::fresh_tutorial_header("Soak", kTestSelection, "November 14, 2023");
    header.set_text(qx::store::header_field::kId, 10, kTestId);
    header.set_text(qx::store::header_field::kStudent, 80, "Soak Student");
    state.header() = header;
    folder.write(kReadyTest, std::string(header.bytes.begin(), header.bytes.end()));
    auto problems = std::make_unique<qx::store::ProblemStore>();
    problems->index().load_index(folder.file(std::string(kCourse) + ".inx"));
    auto interpreter = std::make_unique<qx::lang::Interpreter>([] { return kClock; });
    qx::store::ProblemRunner runner(*problems, *interpreter);
    runner.build_tutorial(folder.file(std::string(kCourse) + ".txt"), state);
    // The builder wrote the header it was given back; the ID must survive it.
    state.read_header();
    state.header().set_text(qx::store::header_field::kId, 10, kTestId);
    state.write_header();
}

// The folder every run starts in; the tutor reads and writes its files relative to it.
const qx::fuzz::ScratchFolder& session_folder() {
    static const qx::fuzz::ScratchFolder& folder = [] () -> const qx::fuzz::ScratchFolder& {
        const qx::fuzz::ScratchFolder& made = qx::fuzz::scratch();
        const std::string course = read_all(qx::fuzz::source_file(std::string("courses/") + kCourse + ".txt"));
        made.write(std::string(kCourse) + ".txt", course);
        const std::vector<std::uint8_t> index = qx::store::encode_index(qx::store::build_course_index(course).records);
        made.write(std::string(kCourse) + ".inx", std::string(index.begin(), index.end()));
        made.write("tutorial.fon", read_all(qx::fuzz::source_file("fonts/tutorial.fon")));
        prepare_test(made);
        fs::current_path(made.path());
        return made;
    }();
    return folder;
}

// The keys of the menu, the problems, the editor and its templates, help, the calculator
// and its grapher, the report and the login, with answers' characters and the passing of time.
constexpr const char* kRandomKeys[] = {
    "Enter", "Esc", "Tab", "Backspace", "Space", "Del", "Ins", "Home", "End", "Left", "Right",
    "Up", "Down", "PgUp", "PgDn", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "Shift+F2", "Ctrl+End", "Ctrl+Up", "Ctrl+E", "Ctrl+F", "Ctrl+L", "Ctrl+P", "Ctrl+R", "Ctrl+Z",
    "Alt+P", "Alt+1", "\"y\"", "\"n\"", "\"x\"", "\"i\"", "\"o\"", "\"0\"", "\"1\"", "\"2\"",
    "\"3\"", "\"5\"", "\"7\"", "\"9\"", "\"+\"", "\"-\"", "\"*\"", "\"/\"", "\"^\"", "\"(\"",
    "\")\"", "\"=\"", "\".\"", "\",\"", "\"@\"", "\"sin x\"", "wait 1", "wait 10m", "key:-59",
    "key:8",
};

enum class Mode { tutorial, master, test };

struct Run {
    Mode mode = Mode::tutorial;
    std::string script;
};

bool reads_as_script(const std::string& text) {
    try {
        qx::platform::parse_key_script(text);
        return true;
    } catch (const qx::FatalError&) {
        return false;
    }
}

Run run_of(const std::string& input) {
    if (reads_as_script(input)) {
        if (input.starts_with("#test")) return {Mode::test, input};
        if (input.starts_with("#master")) return {Mode::master, input};
        return {Mode::tutorial, input};
    }
    Run run;
    run.mode = static_cast<Mode>(static_cast<unsigned char>(input[0]) % 3);
    run.script = run.mode == Mode::test ? "\"12345\" Enter" : "Enter";
    for (std::size_t i = 1; i < input.size(); ++i)
        run.script += std::string(" ") + kRandomKeys[static_cast<unsigned char>(input[i]) % std::size(kRandomKeys)];
    run.script += "\n";
    return run;
}

std::vector<std::string> command_words(Mode mode) {
    const std::string course = std::string("/") + kCourse;
    switch (mode) {
        case Mode::test: return {"test", course};
        case Mode::master: return {"master", course};
        case Mode::tutorial: break;
    }
    return {course};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qx::fuzz::ScratchFolder& folder = session_folder();
    const Run run = run_of(qx::fuzz::as_text(data, size));
    std::error_code ignored;
    fs::remove(folder.file("tutorial.fil"), ignored);
    if (run.mode == Mode::test) fs::copy_file(folder.file(kReadyTest), folder.file("tutorial.fil"), ignored);

    qx::platform::Settings settings;
    settings.headless = true;
    settings.key_script_path = folder.write("keys.txt", run.script);
    settings.virtual_clock_start = kClock;
    try {
        qx::platform::Platform platform(settings);
        qx::shell::Tutor tutor(platform, [](const char*) -> const char* { return nullptr; });
        tutor.run(command_words(run.mode));
    } catch (const qx::FatalError&) {
        // Only a platform that cannot start ends here; the tutor ends every run of its own.
    }
    return 0;
}
