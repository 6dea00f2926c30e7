// Fuzz target and soak: a whole run of the tutor, headless, on the bundled course, driven by a
// key script. The input is the key script's text, in the format QX_KEYS reads; a first line
// "#test" sits a prepared test (login, then every problem), "#master" runs master mode, and
// anything else starts at the tutorial menu. Every run starts from the same folder: the course,
// its index and the font, no state file in tutorial or master mode and a fresh copy of the
// prepared test in test mode, and the virtual clock at the same second.
#include <filesystem>
#include <memory>
#include <vector>

#include "fuzz_support.h"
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
constexpr const char* kTestSelection = "4 7 1 5 11 12 13 14 15 16 17 18";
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

std::vector<std::string> command_words(std::string_view script) {
    const std::string course = std::string("/") + kCourse;
    if (script.starts_with("#test")) return {"test", course};
    if (script.starts_with("#master")) return {"master", course};
    return {course};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qx::fuzz::ScratchFolder& folder = session_folder();
    const std::string script = qx::fuzz::as_text(data, size);
    const std::vector<std::string> words = command_words(script);
    std::error_code ignored;
    fs::remove(folder.file("tutorial.fil"), ignored);
    if (words.front() == "test") fs::copy_file(folder.file(kReadyTest), folder.file("tutorial.fil"), ignored);

    qx::platform::Settings settings;
    settings.headless = true;
    settings.key_script_path = folder.write("keys.txt", script);
    settings.virtual_clock_start = kClock;
    try {
        qx::platform::Platform platform(settings);
        qx::shell::Tutor tutor(platform, [](const char*) -> const char* { return nullptr; });
        tutor.run(words);
    } catch (const qx::FatalError&) {
        // A script that cannot be read stops the run before the tutor starts.
    }
    return 0;
}
