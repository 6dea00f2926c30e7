// The tutor program: owns the process-wide state of a run (mode flags, paths, the course, the
// random generator) and runs the start-up sequence of its mode. Every way out passes through
// `leave_program` or, before graphics start, a start-up message.
#pragma once

#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "lang/interpreter.h"
#include "mathtext/layout_context.h"
#include "platform/file_system.h"
#include "shell/modes.h"
#include "shell/screen.h"
#include "shell/session.h"
#include "store/problem_runner.h"
#include "store/problem_store.h"

namespace qx::shell {

class Tutor {
public:
    // `files` is where the state file is read and written; tests put failing ones in.
    Tutor(graphics::Platform& platform, EnvironmentReader environment,
          platform::FileSystem& files = platform::system_files());

    // Runs the whole program for the words after the program name; returns the exit code.
    int run(const std::vector<std::string>& words);

    // Checks the font file, enters graphics mode and registers the fonts.
    void start_graphics();
    void stop_graphics();
    // Restores the screen, releases the index and ends the run with `code`.
    [[noreturn]] void leave_program(int code);
    // Shows a fatal message and ends the run with exit code 1: in graphics mode in the fatal
    // message box, which waits for a key; before graphics, or when the box itself cannot be
    // drawn, on stderr and in the event log.
    [[noreturn]] void fatal_error(const std::string& message);
    void message_box(const std::string& text);

    const ModeFlags& flags() const { return flags_; }
    const FilePaths& paths() const { return paths_; }
    store::ProblemStore& store() { return store_; }
    lang::Interpreter& interpreter() { return interpreter_; }
    graphics::Platform& platform() { return platform_; }
    Screen& screen() { return screen_; }
    Session& session() { return session_; }

private:
    // The run as a whole, each fatal error and each closing of the session dealt with.
    void run_words(const std::vector<std::string>& words);
    // Memory ran out where even the fatal box could not be drawn: "Out of memory." on stderr
    // and in the event log, and the run ends with exit code 1.
    [[noreturn]] void out_of_memory_without_screen();
    void start_up();
    void run_tutorial_sequence();
    void run_test_sequence();
    // The font, the index (loaded) and the course a test needs are there; else a FatalError
    // naming the file.
    void check_test_files();
    void run_demo_sequence();
    // The menu and the tutorials chosen from it, until F10 on the menu ends the run.
    [[noreturn]] void run_menu_cycle();
    // The window closed or the key script ended: what the student did is saved, exit code 0.
    [[noreturn]] void close_session();
    // A message on the text screen before any window exists; the run ends with `code`.
    [[noreturn]] void start_up_message(const std::string& text, int code);
    int finish(int code);

    graphics::Platform& platform_;
    EnvironmentReader environment_;
    ModeFlags flags_;
    FilePaths paths_;
    store::ProblemStore store_;
    // The interpreter owns the one random generator of the run.
    lang::Interpreter interpreter_;
    bool exit_shot_taken_ = false;
    // The words on the command line, the program's name included: demo mode generates one
    // problem per word.
    int command_words_ = 1;
    mathtext::MathTextContext text_context_;
    Screen screen_;
    Session session_;
    // Builds prepared tutorials and runs grading routines for the session.
    store::ProblemRunner runner_;
};

// The program's entry: sets up the machine layer from the environment and runs the tutor.
int run_qxtut(int argc, char** argv);

}  // namespace qx::shell
