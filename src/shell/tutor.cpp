// Program entry, the start-up sequences of the four modes, and the ways out.
#include "shell/tutor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "mathtext/work_buffer.h"
#include "platform/errors.h"
#include "platform/file_handle.h"
#include "platform/font_file.h"
#include "platform/input_file.h"
#include "store/course_fingerprint.h"
#include "store/index_record.h"
#include "store/test_file.h"
#include "shell/demo.h"
#include "shell/test_login.h"

namespace qx::shell {

namespace {

constexpr const char* kNoVgaMessage =
    "\n\n     This computer does not have the right display hardware to run\n"
    "     this program.  A graphics card that supports the IBM VGA\n"
    "     display standard is required.";

constexpr const char* kFontMissingFormat = "Font file %s not found.";
constexpr const char* kFontDamagedFormat = "Font file %s is damaged.";

// More words than this give more problems than a state file's header can hold anyway; the
// count is kept within reach of an int.
constexpr std::size_t kMaxCommandWords = 1000;

// The two fonts every screen draws with: "n2" for texts, "n1" for graph labels.
bool holds_system_fonts(const std::vector<platform::BitmapFont>& fonts) {
    const auto holds = [&fonts](std::string_view name) {
        return std::any_of(fonts.begin(), fonts.end(), [name](const platform::BitmapFont& font) {
            return std::equal(name.begin(), name.end(), font.name.begin(), font.name.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
        });
    };
    return holds("n1") && holds("n2");
}

}  // namespace

Tutor::Tutor(graphics::Platform& platform, EnvironmentReader environment, platform::FileSystem& files)
    : platform_(platform),
      environment_(std::move(environment)),
      interpreter_([&platform] { return platform.clock_seconds(); }),
      screen_(platform, text_context_, flags_, [this](int code) { leave_program(code); }),
      session_(SessionServices{platform, screen_, flags_, paths_, store_, interpreter_.random,
                               [this](int code) { leave_program(code); }, files}),
      runner_(store_, interpreter_, [this](int total) { session_.show_problems_to_go(total); }) {
    session_.set_course_hooks(CourseHooks{
        [this](store::StateFile& state) { runner_.build_tutorial(paths_.problem_file, state); },
        [this](lang::VariableStore& block) {
            // A key never set would look for grading routine 0; the problem is named instead.
            if (block.key() == 0)
                throw FatalError(format_text("Problem %d sets no key.", session_.state().current_problem()));
            runner_.run_grading_routine(block, paths_.problem_file);
        }});
}

// Memory can run out at any point of a run, also while a fatal message is shown or the work
// is saved on the way out; every such path ends as a fatal error does, with "Out of memory."
// and exit code 1, never by an abort.
int Tutor::run(const std::vector<std::string>& words) {
    try {
        try {
            run_words(words);
        } catch (const std::bad_alloc&) {
            out_of_memory_without_screen();
        }
    } catch (const ProgramExit& exit) {
        return finish(exit.code);
    }
    return finish(0);
}

void Tutor::run_words(const std::vector<std::string>& words) {
    try {
        flags_ = read_arguments(words);
        command_words_ = static_cast<int>(std::min<std::size_t>(words.size(), kMaxCommandWords)) + 1;
        start_up();
    } catch (const FatalError& error) {
        fatal_error(error.message());
    } catch (const std::bad_alloc&) {
        fatal_error(mathtext::kOutOfMemoryMessage);
    } catch (const SessionClosed&) {
        close_session();
    }
}

void Tutor::out_of_memory_without_screen() {
    std::fprintf(stderr, "%s\n", mathtext::kOutOfMemoryMessage);
    try {
        platform_.events().box(mathtext::kOutOfMemoryMessage);
        leave_program(1);
    } catch (const std::bad_alloc&) {
    }
    throw ProgramExit{1};
}

void Tutor::start_up() {
    // The generator draws from the clock before any algorithm runs, so that what is drawn
    // before the first binding (the candidate a resumed or logged-in choice problem opens at)
    // differs from one start to the next; the virtual clock keeps a scripted run's start the
    // same every time.
    interpreter_.seed_from_clock();
    switch (startup_sequence(flags_)) {
        case StartupSequence::tutorial:
            run_tutorial_sequence();
            break;
        case StartupSequence::test:
            run_test_sequence();
            break;
        case StartupSequence::demo:
            run_demo_sequence();
            break;
    }
}

void Tutor::run_tutorial_sequence() {
    start_graphics();
    paths_ = build_paths(flags_, environment_);
    store_.index().load_index(paths_.index);
    session_.show_title_screen();
    run_menu_cycle();
}

// The login runs in text mode, before graphics start; what fails until then is shown on the
// login page, which the fatal message box cannot draw on. What the test needs is checked
// before the student is asked for the ID, not found missing once the test has begun.
void Tutor::run_test_sequence() {
    TestLogin login(platform_, screen_, session_.state(), [this](int code) { leave_program(code); });
    try {
        paths_ = build_paths(flags_, environment_);
        check_test_files();
        login.run(store::course_fingerprint(paths_.problem_file, store_.index()));
    } catch (const FatalError& error) {
        login.show_failure(error.message());
        throw;
    }
    start_graphics();
    session_.state().count_records();
    store::StateHeader& header = session_.state().header();
    // The mark goes into the file with the first save, as the first problem is shown.
    if (platform_.virtual_clock()) store::mark_virtual_clock(header);
    screen_.start_timer(header.minutes(), header.seconds_used());
    session_.begin_tutorial();
    session_.problem_loop();
    leave_program(0);
}

// The demo's grading routine takes the place of the course's through the session's course
// hooks; F10 in a problem ends the program at once.
void Tutor::run_demo_sequence() {
    start_graphics();
    paths_ = build_paths(flags_, environment_);
    show_demo_title(platform_.vga());
    platform_.present();
    Demo demo(interpreter_);
    demo.generate_demo(command_words_, session_.state(), session_.block());
    session_.set_course_hooks(CourseHooks{{}, [demo](lang::VariableStore& block) mutable { demo.grade_demo(block); }});
    session_.state().count_records();
    screen_.start_timer(session_.state().header().minutes());
    session_.begin_tutorial();
    session_.problem_loop();
    leave_program(0);
}

void Tutor::run_menu_cycle() {
    for (;;) {
        session_.set_loop_state(LoopState::menu);
        session_.read_tutorial_list();
        screen_.start_timer(session_.state().header().minutes());
        session_.problem_loop();
    }
}

// Saving can fail like any step of a tutorial; the failure is then reported as such.
void Tutor::close_session() {
    try {
        session_.save_on_close();
    } catch (const FatalError& error) {
        fatal_error(error.message());
    } catch (const std::bad_alloc&) {
        fatal_error(mathtext::kOutOfMemoryMessage);
    }
    leave_program(0);
}

void Tutor::check_test_files() {
    if (!platform::file_opens(paths_.font)) {
        throw FatalError(format_text(kFontMissingFormat, paths_.font.c_str()));
    }
    if (!holds_system_fonts(platform::read_font_file(paths_.font))) {
        throw FatalError(format_text(kFontDamagedFormat, paths_.font.c_str()));
    }
    store_.index().load_index(paths_.index);
    platform::check_input_file(paths_.problem_file, store::kMaxProblemFileSize);
    if (!open_file(paths_.problem_file, "rb")) {
        throw FatalError(format_text("The problem file: %s, could not be found.", paths_.problem_file.c_str()));
    }
}

void Tutor::start_graphics() {
    if (!platform::file_opens(paths_.font)) {
        start_up_message(format_text(kFontMissingFormat, paths_.font.c_str()), 0);
    }
    // A damaged font file registers no font, and every text on every screen would be blank.
    if (!holds_system_fonts(platform::read_font_file(paths_.font))) {
        start_up_message(format_text(kFontDamagedFormat, paths_.font.c_str()), 1);
    }
    graphics::Vga& vga = platform_.vga();
    if (vga.set_video_mode(graphics::kGraphicsMode) == 0) start_up_message(kNoVgaMessage, 0);
    vga.register_fonts(paths_.font);
    vga.select_font("n2");
    vga.set_write_mode(graphics::Vga::kWriteReplace);
    platform_.present();
}

void Tutor::stop_graphics() {
    platform_.vga().set_video_mode(graphics::kStartMode);
}

void Tutor::leave_program(int code) {
    if (!exit_shot_taken_) {
        exit_shot_taken_ = true;
        platform_.take_shot("exit");
    }
    session_.close_menu_window();
    stop_graphics();
    store_.index().free_index();
    throw ProgramExit{code};
}

// Before graphics start (test mode's login) a box cannot be drawn: the text goes to stderr.
void Tutor::message_box(const std::string& text) {
    if (platform_.vga().video_mode() == graphics::kGraphicsMode) {
        screen_.message_box(text, false);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    platform_.events().box(text);
}

// The box ends the run itself once a key is pressed. A box that cannot be drawn (its window
// or its layout ran out of memory) leaves the message to stderr and the event log. Memory
// running out is said on stderr in any case, as qxtool says it.
void Tutor::fatal_error(const std::string& message) {
    const bool in_graphics = platform_.vga().video_mode() == graphics::kGraphicsMode;
    const bool said_first = in_graphics && message == mathtext::kOutOfMemoryMessage;
    if (said_first) std::fprintf(stderr, "%s\n", message.c_str());
    try {
        if (in_graphics) screen_.message_box(message, true);
    } catch (const FatalError&) {
    } catch (const std::bad_alloc&) {
    }
    if (!said_first) std::fprintf(stderr, "%s\n", message.c_str());
    platform_.events().box(message);
    leave_program(1);
}

void Tutor::start_up_message(const std::string& text, int code) {
    graphics::Vga& vga = platform_.vga();
    vga.output_text(text);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    throw ProgramExit{code};
}

// A screenshot that runs out of memory is left out; the run still ends with its code logged,
// the code of a fatal error then.
int Tutor::finish(int code) {
    try {
        if (!exit_shot_taken_) {
            exit_shot_taken_ = true;
            platform_.take_shot("exit");
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", mathtext::kOutOfMemoryMessage);
        code = 1;
    }
    try {
        platform_.events().exit(code);
    } catch (const std::bad_alloc&) {
    }
    return code;
}

namespace {

// What ends the program before the tutor runs, or after it has ended: on stderr, and in the
// event log and the exit shot as the tutor would have left them.
int failed_outside_run(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    try {
        platform::record_failed_start(message);
    } catch (const std::bad_alloc&) {
    }
    return 1;
}

}  // namespace

int run_qxtut(int argc, char** argv) {
    try {
        const platform::Settings settings = platform::Settings::from_environment();
        graphics::Platform platform(settings);
        // The tutor's state is large (its screens and work areas); on the heap, a shortage of
        // memory is an allocation that fails, where on the stack it would be a crash.
        auto tutor = std::make_unique<Tutor>(platform, [](const char* name) { return std::getenv(name); });
        return tutor->run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const FatalError& error) {
        // The platform could not start, or failed as the run ended.
        return failed_outside_run(error.what());
    } catch (const std::bad_alloc&) {
        // Memory ran out while the platform or the tutor's state was set up (a long key
        // script, say); what they held is released by now.
        return failed_outside_run(mathtext::kOutOfMemoryMessage);
    }
}

}  // namespace qx::shell
