// Drawing a problem's three screens, for each of its parts, with the tutor's own session on a
// headless machine: each screen is drawn by a fresh session over the same prepared tutorial,
// and a key script whose one item is the screenshot catches a screen that waits for a key.
#include "check/preview.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "check/problem_check.h"
#include "graphics/graphics.h"
#include "lang/interpreter.h"
#include "mathtext/codes.h"
#include "mathtext/layout_context.h"
#include "platform/errors.h"
#include "platform/input_file.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "shell/grading_rules.h"
#include "shell/screen.h"
#include "shell/session.h"
#include "store/course_head.h"
#include "store/course_indexer.h"
#include "store/problem_runner.h"

namespace qx::check {

namespace {

namespace fs = std::filesystem;
namespace layout = lang::store_layout;

// A scratch folder for the index and the state file, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "qxpreview-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw FatalError("Cannot make a scratch folder for the preview.");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw FatalError(format_text("Cannot write %s.", path.c_str()));
}

std::string read_course(const std::string& course_path) {
    const std::optional<std::string> read = platform::read_input_file(course_path, store::kMaxCourseSize);
    if (!read) throw FatalError(format_text("The problem file: %s, could not be found.", course_path.c_str()));
    return *read;
}

// The index qxtool index would write for the course today.
void write_index(const PreviewRequest& request, const std::string& index_path) {
    const store::IndexBuild build = store::build_course_index(read_course(request.course_path));
    if (!build.error.empty()) throw FatalError(request.course_path + ": " + build.error);
    const std::vector<std::uint8_t> bytes = store::encode_index(build.records);
    write_file(index_path, std::string(bytes.begin(), bytes.end()));
}

// The tutor's machine and session over the prepared tutorial, in tutorial mode.
class PreviewRun {
public:
    PreviewRun(const PreviewRequest& request, const shell::FilePaths& paths, store::ProblemStore& store,
               const std::string& key_script, const std::string& shots_folder, int record)
        : interpreter_([seed = request.seed] { return seed; }) {
        // The tutor seeds its generator from the clock at start-up, so a choice problem opens
        // at the same candidate for the same clock.
        interpreter_.seed_from_clock();
        platform::Settings settings;
        settings.headless = true;
        settings.shots_folder = shots_folder;
        settings.key_script_path = key_script;
        settings.virtual_clock_start = request.seed;
        platform_ = std::make_unique<platform::Platform>(settings);
        platform::Vga& vga = platform_->vga();
        vga.set_video_mode(graphics::kGraphicsMode);
        vga.register_fonts(paths.font);
        vga.select_font("n2");
        vga.set_write_mode(platform::Vga::kWriteReplace);
        const auto leave = [](int code) { throw ProgramExit{code}; };
        screen_ = std::make_unique<shell::Screen>(*platform_, text_, flags_, leave);
        session_ = std::make_unique<shell::Session>(
            shell::SessionServices{*platform_, *screen_, flags_, paths, store, interpreter_.random, leave});
        runner_ = std::make_unique<store::ProblemRunner>(store, interpreter_);
        session_->set_course_hooks(shell::CourseHooks{
            {}, [this, &paths](lang::VariableStore& block) { runner_->run_grading_routine(block, paths.problem_file); }});
        session_->state().read_header();
        session_->state().count_records();
        session_->begin_tutorial(record);
    }

    shell::Session& session() { return *session_; }
    // The shot `name`, unless the key script took it while the screen waited for a key.
    void shot_unless_taken(const std::string& folder, const std::string& name) {
        if (!fs::exists(fs::path(folder) / (name + ".png"))) platform_->take_shot(name);
    }

private:
    shell::ModeFlags flags_;
    lang::Interpreter interpreter_;
    mathtext::MathTextContext text_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<shell::Screen> screen_;
    std::unique_ptr<shell::Session> session_;
    std::unique_ptr<store::ProblemRunner> runner_;
};

// A response the routine should grade wrong: the answer plus 1 typed below the line, the next
// candidate, or every judgement turned round.
std::string wrong_response(const lang::VariableStore& block) {
    const char type = static_cast<char>(block.bytes[layout::kType]);
    const std::string answer(block.text(layout::kAnswer));
    if (type != 'R') return shell::wrong_answer(type, answer, "");
    const std::string typed = typed_answer(block.text(layout::kPrompt), answer);
    return std::string(1, static_cast<char>(mathtext::MT_ANSWER_LINE)) + typed + "+1";
}

// Where one part is drawn: its record in the prepared tutorial and the folder of its screens.
struct PartScreens {
    int record = 1;
    std::string folder;
};

// Runs `draw` on a fresh session open at the part; a screen that waits for a key is caught by
// the key script, which then runs out.
template <typename Draw>
void draw_screen(const PreviewRequest& request, const shell::FilePaths& paths, store::ProblemStore& store,
                 const ScratchFolder& scratch, const PartScreens& part, const std::string& name, Draw draw) {
    const std::string script = scratch.file("keys.txt");
    write_file(script, "shot " + name + "\n");
    fs::remove(fs::path(part.folder) / (name + ".png"));
    PreviewRun run(request, paths, store, script, part.folder, part.record);
    try {
        draw(run.session());
    } catch (const SessionClosed&) {
    }
    run.shot_unless_taken(part.folder, name);
}

// Builds a tutorial of `problem` alone, as qxtool check builds it for the seed; returns the
// records (parts) it made.
int build_alone(store::ProblemStore& store, const shell::FilePaths& paths, int problem, std::int64_t seed) {
    lang::Interpreter interpreter([seed] { return seed; });
    store::ProblemRunner runner(store, interpreter);
    store::StateFile state(paths.state_file);
    state.create(store::fresh_tutorial_header("Preview", std::to_string(problem), platform::format_local_date(seed)));
    runner.build_tutorial(paths.problem_file, state);
    return state.header().count();
}

// The records the problem makes, or 1 when it cannot be built (its own preview says why).
int parts_of(store::ProblemStore& store, const shell::FilePaths& paths, int problem, std::int64_t seed) {
    try {
        return std::max(1, build_alone(store, paths, problem, seed));
    } catch (const FatalError&) {
        return 1;
    }
}

// The number the tutor heads the problem with: its place in the first tutorial of the course
// that selects it, each problem before it counting its parts (a group counts as its first
// member). A problem no tutorial selects is headed 1, as a tutorial of itself would be.
int tutor_place(store::ProblemStore& store, const shell::FilePaths& paths, int problem, std::int64_t seed) {
    std::FILE* file = std::fopen(paths.problem_file.c_str(), "rb");
    if (file == nullptr) return 1;
    store::FileLines lines(file);
    const store::CourseHead head = store::read_course_head(lines, store::ReadMode::lenient());
    std::fclose(file);
    for (const store::HeadTutorial& tutorial : head.tutorials) {
        int place = 1;
        for (const store::SelectionSlot& slot : tutorial.slots) {
            if (std::find(slot.numbers.begin(), slot.numbers.end(), problem) != slot.numbers.end()) return place;
            if (!slot.numbers.empty()) place += parts_of(store, paths, slot.numbers.front(), seed);
        }
    }
    return 1;
}

// Puts `fillers` records before the built ones, so that the tutor's problem numbers of the
// built parts start at fillers + 1. The fillers are never shown; a tutorial that would grow
// past the header's problems keeps its own numbers.
int shift_records(const std::string& state_path, int fillers) {
    store::StateFile state(state_path);
    state.read_header();
    store::StateHeader header = state.header();
    const int parts = header.count();
    if (fillers <= 0 || parts < 1 || fillers + parts > store::kMaxProblems) return 0;
    store::StateImage image = state.read_image();
    const auto record_size = static_cast<std::ptrdiff_t>(store::kRecordSize);
    const store::StateImage filler(image.begin() + record_size, image.begin() + 2 * record_size);
    for (int k = 0; k < fillers; ++k) image.insert(image.begin() + record_size, filler.begin(), filler.end());
    for (int p = parts; p >= 1; --p) {
        header.set_tries(p + fillers, header.tries(p));
        header.set_score(p + fillers, header.score(p));
        header.set_part(p + fillers, header.part(p));
        header.set_key(p + fillers, header.key(p));
    }
    for (int p = 1; p <= fillers; ++p) header.set_part(p, 0);
    header.set_count(static_cast<std::int16_t>(fillers + parts));
    std::copy(header.bytes.begin(), header.bytes.end(), image.begin());
    state.replace(image);
    return fillers;
}

}  // namespace

PreviewResult preview_problem(const PreviewRequest& request) {
    std::error_code made;
    fs::create_directories(request.folder, made);
    if (!fs::is_directory(request.folder)) throw FatalError(format_text("Cannot make %s.", request.folder.c_str()));
    if (!fs::exists(request.font_path)) throw FatalError(format_text("Font file %s not found.", request.font_path.c_str()));
    ScratchFolder scratch;
    shell::FilePaths paths;
    paths.font = request.font_path;
    paths.problem_file = request.course_path;
    paths.index = scratch.file("course.inx");
    paths.state_file = scratch.file("tutorial.fil");
    write_index(request, paths.index);

    store::ProblemStore store;
    store.index().load_index(paths.index);
    if (!store.index().find(request.problem))
        throw FatalError(format_text("Problem %d could not be found in the index.", request.problem));
    const int place = tutor_place(store, paths, request.problem, request.seed);
    const int parts = build_alone(store, paths, request.problem, request.seed);
    const int first_record = 1 + shift_records(paths.state_file, place - 1);

    PreviewResult result;
    result.first_place = first_record;
    for (int part = 1; part <= std::max(parts, 1); ++part) {
        const std::string name = parts > 1 ? "part" + std::to_string(part) : std::string();
        PartScreens screens{first_record + part - 1, (fs::path(request.folder) / name).string()};
        fs::create_directories(screens.folder, made);
        result.part_folders.push_back(name);
        draw_screen(request, paths, store, scratch, screens, "problem", [](shell::Session&) {});
        draw_screen(request, paths, store, scratch, screens, "help",
                    [](shell::Session& session) { session.turn(platform::keys::kF1); });
        draw_screen(request, paths, store, scratch, screens, "solution", [](shell::Session& session) {
            const int open = session.state().current_problem();
            session.state().header().set_tries(open, 1);
            session.block().set_text(layout::kResponse, wrong_response(session.block()));
            session.grade_response();
        });
    }
    return result;
}

}  // namespace qx::check
