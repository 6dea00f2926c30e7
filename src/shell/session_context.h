// What the rooms of a session share: the pieces of the run handed in, the course's hooks, the
// state file with its header's memory copy, the working block of the problem on screen and the
// problem loop's state. One SessionContext is owned by the Session and passed by reference to
// each of its rooms.
#pragma once

#include <cstdint>
#include <functional>

#include "graphics/window.h"
#include "lang/variable_store.h"
#include "platform/file_system.h"
#include "platform/random.h"
#include "shell/modes.h"
#include "shell/screen.h"
#include "store/problem_store.h"
#include "store/state_file.h"

namespace qx::shell {

// The problem loop's states. The calculator keeps the state as a number while its window is
// open and puts it back on closing, so the values are fixed; a value without a state is
// ignored by the loop, which keeps polling.
enum class LoopState {
    menu = 0,
    editing = 3,
    report = 4,
    graded_twice = 5,  // the "Already graded twice." box is still to open
    feedback = 6,
    calculator = 7,
    multiple_choice = 10,
    selective_choice = 11,
    confirm_end = 12,  // test mode's F10: the question whether to end the test is up
};

// The pieces of the run a session works with; they outlive it.
struct SessionServices {
    graphics::Platform& platform;
    Screen& screen;
    const ModeFlags& flags;
    const FilePaths& paths;
    store::ProblemStore& store;
    RandomGenerator& random;
    // The orderly exit of the run; it does not return.
    std::function<void(int code)> leave;
    // Where the state file is read and written.
    platform::FileSystem& files = platform::system_files();
};

// Where the course's algorithms are run: building a prepared tutorial's records from the
// selection in the state file's header, and running the problem's grading routine on the
// working block (in demo mode the author's own routine).
struct CourseHooks {
    std::function<void(store::StateFile& state)> build_tutorial;
    std::function<void(lang::VariableStore& block)> run_grading;
};

// The run's services and the state the rooms of a session share. Each room keeps a reference
// to this context (and to the screen and the working block it draws from); what one room
// changes here the next one reads.
struct SessionContext : SessionServices {
    explicit SessionContext(const SessionServices& services);
    SessionContext(const SessionContext&) = delete;
    SessionContext& operator=(const SessionContext&) = delete;

    // Ends the run with `code` through the run's orderly exit.
    [[noreturn]] void end_run(int code) const;

    CourseHooks course;

    store::StateFile state;
    lang::VariableStore block;
    LoopState loop_state = LoopState::menu;
    // A tutorial is open from its first problem until its problem screen closes.
    bool tutorial_open = false;
    // The time used, by the timer's count, that the state file's header last received.
    std::int64_t time_written = -1;
};

}  // namespace qx::shell
