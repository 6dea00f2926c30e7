// The tutorial timer: the time allowed and used, and the box at the top right that shows the
// minutes left in test mode (or the algorithm number in master mode). A test's time is kept to
// the second: the seconds already used of the current minute come in with the minutes and go
// out with them, so that stopping and starting again never gives time back. Time is measured
// on the clock that never goes back, so setting the computer's date back gives none either.
#include "shell/screen.h"

#include <algorithm>

#include "platform/errors.h"

namespace qx::shell {

namespace {

constexpr std::int64_t kRedrawSeconds = 60;
constexpr std::int64_t kSecondsPerMinute = 60;

}  // namespace

void Screen::start_timer(int minutes, int seconds_used) {
    timer_start_ = platform_.elapsed_seconds();
    minutes_allowed_ = minutes;
    seconds_used_at_start_ = seconds_used;
    count_time_used(0);
}

void Screen::tick_timer() {
    const std::int64_t elapsed = platform_.elapsed_seconds() - timer_start_;
    count_time_used(elapsed);
    if (elapsed - redraw_mark_ > kRedrawSeconds) {
        if (flags_.test) show_minutes_left();
        redraw_mark_ = elapsed;
    }
}

void Screen::count_time_to_now() { count_time_used(platform_.elapsed_seconds() - timer_start_); }

// The box shows the minutes allowed less the whole minutes used, so it reads 1 through the
// last minute; the time is up when every second allowed has been used.
void Screen::count_time_used(std::int64_t elapsed) {
    time_used_ = seconds_used_at_start_ + std::max<std::int64_t>(elapsed, 0);
    minutes_left_ = static_cast<int>(static_cast<std::int32_t>(minutes_allowed_ - time_used_ / kSecondsPerMinute));
    seconds_used_of_minute_ = static_cast<int>(time_used_ % kSecondsPerMinute);
    time_is_up_ = minutes_allowed_ * kSecondsPerMinute - time_used_ <= 0;
}

void Screen::show_minutes_left() {
    draw_box_text(timer_box_, format_text("Time Left %3d", minutes_left_));
}

void Screen::show_algorithm_number(int key) {
    draw_box_text(timer_box_, format_text("Algorithm %4d", key));
}

}  // namespace qx::shell
