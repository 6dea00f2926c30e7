// Drawing a problem's three screens with the tutor's own session on a headless machine: each
// screen is drawn by a fresh session over the same prepared tutorial, and a key script whose
// one item is the screenshot catches a screen that waits for a key.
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
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw FatalError(format_text("Cannot write %s.", path.c_str()));
}

// The index qxtool index would write for the course today.
void write_index(const PreviewRequest& request, const std::string& index_path) {
    const std::optional<std::string> read = platform::read_input_file(request.course_path, store::kMaxCourseSize);
    if (!read) throw FatalError(format_text("The problem file: %s, could not be found.", request.course_path.c_str()));
    const std::string& course = *read;
    const store::IndexBuild build = store::build_course_index(course);
    if (!build.error.empty()) throw FatalError(request.course_path + ": " + build.error);
    const std::vector<std::uint8_t> bytes = store::encode_index(build.records);
    write_file(index_path, std::string(bytes.begin(), bytes.end()));
}

// The tutor's machine and session over the prepared tutorial, in tutorial mode.
class PreviewRun {
public:
    PreviewRun(const PreviewRequest& request, const shell::FilePaths& paths, store::ProblemStore& store,
               const std::string& key_script)
        : interpreter_([seed = request.seed] { return seed; }) {
        // The tutor seeds its generator from the clock at start-up, so a choice problem opens
        // at the same candidate for the same clock.
        interpreter_.seed_from_clock();
        platform::Settings settings;
        settings.headless = true;
        settings.shots_folder = request.folder;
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
        session_->begin_tutorial();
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

// Runs `draw` on a fresh session; a screen that waits for a key is caught by the key script,
// which then runs out.
template <typename Draw>
void draw_screen(const PreviewRequest& request, const shell::FilePaths& paths, store::ProblemStore& store,
                 const ScratchFolder& scratch, const std::string& name, Draw draw) {
    const std::string script = scratch.file("keys.txt");
    write_file(script, "shot " + name + "\n");
    fs::remove(fs::path(request.folder) / (name + ".png"));
    PreviewRun run(request, paths, store, script);
    try {
        draw(run.session());
    } catch (const SessionClosed&) {
    }
    run.shot_unless_taken(request.folder, name);
}

}  // namespace

void preview_problem(const PreviewRequest& request) {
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
    {
        lang::Interpreter interpreter([seed = request.seed] { return seed; });
        store::ProblemRunner runner(store, interpreter);
        store::StateFile state(paths.state_file);
        state.create(store::fresh_tutorial_header("Preview", std::to_string(request.problem),
                                                  platform::format_local_date(request.seed)));
        runner.build_tutorial(paths.problem_file, state);
    }

    draw_screen(request, paths, store, scratch, "problem", [](shell::Session&) {});
    draw_screen(request, paths, store, scratch, "help",
                [](shell::Session& session) { session.turn(platform::keys::kF1); });
    draw_screen(request, paths, store, scratch, "solution", [](shell::Session& session) {
        session.state().header().set_tries(1, 1);
        session.block().set_text(layout::kResponse, wrong_response(session.block()));
        session.grade_response();
    });
}

}  // namespace qx::check
