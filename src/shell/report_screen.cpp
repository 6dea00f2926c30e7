// The performance report on screen: the header's figures, the result written back, and the
// report window's pages turned by PgDn and PgUp.
#include "shell/report_screen.h"

#include "platform/errors.h"
#include "platform/key_codes.h"
#include "shell/problem_drawing.h"
#include "store/test_file.h"

namespace qx::shell {

namespace {

constexpr graphics::WindowSpec kReportWindow{8, 8, 632, 472, 15, 0, 9};

}  // namespace

void ReportScreen::show() {
    store::StateFile& state = session_.state;
    state.read_header();
    store::StateHeader& header = state.header();
    figures_ = report_figures(header);
    // The report of a test ends it: the login refuses the file from then on.
    if (session_.flags.test) {
        store::mark_finished(header);
    } else {
        header.set_result(figures_.overall_result);
    }
    state.write_header();

    window_ = screen_.windows().open_window(kReportWindow, false);
    page_ = 0;
    draw_page();
}

// PgDn and PgUp turn the pages of a report that has more than one; at either end they stay.
bool ReportScreen::turn_page(int key) {
    const int pages = report_page_count(static_cast<int>(figures_.problem_lines.size()));
    if (pages < 2 || !window_) return false;
    const int page = key == platform::keys::kPgDn ? page_ + 1 : page_ - 1;
    if (page >= 0 && page < pages) {
        page_ = page;
        draw_page();
    }
    return true;
}

void ReportScreen::close_window() { screen_.windows().close_window(window_); }

void ReportScreen::draw_page() {
    screen_.windows().select_window(*window_);
    screen_.windows().clear_window(*window_);
    const store::StateHeader& header = session_.state.header();
    namespace field = store::header_field;
    const auto line = [this](int row, int column, const std::string& text) {
        draw_text(screen_, row, column, text, 1, 0);
    };
    line(3, 7, format_text("Student Name: %s", header.text(field::kStudent, 80).c_str()));
    line(5, 7, format_text("Tutorial Name: %s", header.text(field::kTutorial, 80).c_str()));
    line(7, 7, format_text("Date: %s", header.text(field::kDate, 21).c_str()));
    line(9, 7, "Your performance on this set of problems is:");
    line(11, 9, "Problem    Number of tries    Result       Score");

    for (const ReportLine& l : report_page_lines(figures_, page_)) line(l.row, l.column, l.text);
}

}  // namespace qx::shell
