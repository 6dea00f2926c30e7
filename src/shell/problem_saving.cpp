// Saving the open problem with the header in one replacement of the state file, and the test
// clock that keeps the time used in the header as it runs.
#include "shell/problem_saving.h"

#include <optional>

#include "platform/errors.h"
#include "store/test_file.h"

namespace qx::shell {

namespace {

// The open problem is saved, the time left is none, and the test is marked finished with the
// result its report would have written, so that no test is left without one.
[[noreturn]] void expire_test(SessionContext& session) {
    session.tutorial_open = false;
    store::StateHeader& header = session.state.header();
    header.set_seconds_used(0);
    store::mark_finished(header);
    session.state.save_problem(session.block, 0);
    throw FatalError(kTimeExpiredMessage);
}

}  // namespace

// A test under way keeps its time used in the state file to the second, so that a run
// stopped at any moment resumes with no more time than it had. Once the report is on screen
// the test is over and its clock no longer counts.
void tick_timer(SessionContext& session) {
    Screen& screen = session.screen;
    screen.tick_timer();
    if (!session.flags.test || !session.tutorial_open) return;
    if (screen.time_is_up()) expire_test(session);
    if (screen.time_used() != session.time_written) write_header(session);
}

// While a problem is open its record is saved with the header, in one replacement of the
// file, so that a stop at any moment never leaves the header's tries and scores ahead of or
// behind the record's answer.
void write_header(SessionContext& session) {
    Screen& screen = session.screen;
    std::optional<std::int16_t> minutes;
    if (session.flags.test) {
        // The timer ticks only while the problem loop polls; a save after a screen that
        // waited for a key (a close from the help, say) counts the time spent there too.
        screen.count_time_to_now();
        if (session.tutorial_open && screen.time_is_up()) expire_test(session);
        minutes = static_cast<std::int16_t>(screen.minutes_left());
        session.state.header().set_seconds_used(screen.seconds_used_of_minute());
        session.time_written = screen.time_used();
    }
    if (session.tutorial_open) {
        session.state.save_problem(session.block, minutes);
    } else {
        session.state.write_header(minutes);
    }
}

bool graded_twice_in_test(const SessionContext& session) {
    return session.flags.test && session.state.header().tries(session.state.current_problem()) == 2;
}

}  // namespace qx::shell
