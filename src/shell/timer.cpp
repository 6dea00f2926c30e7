// The tutorial timer: minutes allowed and left, the box at the top right that shows them in
// test mode (or the algorithm number in master mode), and the end of a test whose time is up.
#include "shell/screen.h"

#include "platform/errors.h"

namespace qx::shell {

namespace {

constexpr std::int64_t kRedrawSeconds = 60;

}  // namespace

void Screen::start_timer(int minutes) {
    timer_start_ = platform_.clock_seconds();
    minutes_allowed_ = minutes;
    minutes_left_ = minutes;
}

void Screen::tick_timer(const OpenProblem* open_problem) {
    const std::int64_t elapsed = platform_.clock_seconds() - timer_start_;
    minutes_left_ = static_cast<int>(static_cast<std::int32_t>(minutes_allowed_ - elapsed / 60));
    if (elapsed - redraw_mark_ > kRedrawSeconds) {
        if (flags_.test) show_minutes_left();
        redraw_mark_ = elapsed;
    }
    if (!flags_.test || minutes_left_ >= 0) return;
    if (open_problem != nullptr) {
        open_problem->state.save_problem(open_problem->block, static_cast<std::int16_t>(minutes_left_));
    }
    throw FatalError(kTimeExpiredMessage);
}

void Screen::show_minutes_left() {
    draw_box_text(timer_box_, format_text("Time Left %3d", minutes_left_));
}

void Screen::show_algorithm_number(int key) {
    draw_box_text(timer_box_, format_text("Algorithm %4d", key));
}

}  // namespace qx::shell
