// The performance report: the figures from the header, the overall result written back into
// the state file, and the report window.
#include "shell/report.h"

#include <algorithm>

#include "platform/errors.h"
#include "shell/session.h"
#include "store/test_file.h"

namespace qx::shell {

namespace {

constexpr graphics::WindowSpec kReportWindow{8, 8, 632, 472, 15, 0, 9};
constexpr int kIncorrect = 0;
constexpr int kCorrect = 100;

std::string problem_line(int k, int tries, int score, double column_value) {
    switch (score) {
        case kIncorrect:
            return format_text("%2d           %2d            Incorrect       0.0", k, tries);
        case kCorrect:
            return format_text("%2d           %2d             Correct       %4.2f", k, tries, column_value);
        case store::kNeverGraded:
            return format_text("%2d            0            Ungraded        %4.2f", k, column_value);
        default:
            return format_text("%2d           %2d          Partial Credit   %4.2f", k, tries, column_value);
    }
}

}  // namespace

ReportFigures report_figures(const store::StateHeader& header) {
    ReportFigures figures;
    // The header's arrays hold 35 problems; a count beyond them reports those.
    const int n = std::clamp<int>(header.count(), 0, store::kMaxProblems);
    for (int k = 1; k <= n; ++k) {
        const double column_value = static_cast<double>(store::counted_score(header, k)) / n;
        figures.problem_lines.push_back(problem_line(k, header.tries(k), header.score(k), column_value));
    }
    const store::ReportTotal total = store::report_total(header);
    figures.total_score = total.total_score;
    figures.overall_result = total.overall_result;
    return figures;
}

void Session::show_report() {
    state_.read_header();
    store::StateHeader& header = state_.header();
    const ReportFigures figures = report_figures(header);
    // The report of a test ends it: the login refuses the file from then on.
    if (flags_.test) {
        store::mark_finished(header);
    } else {
        header.set_result(figures.overall_result);
    }
    state_.write_header();

    report_window_ = screen_.windows().open_window(kReportWindow, false);
    screen_.windows().select_window(*report_window_);
    namespace field = store::header_field;
    const auto line = [this](int row, int column, const std::string& text) {
        draw_text(row, column, text, 1, 0);
    };
    line(3, 7, format_text("Student Name: %s", header.text(field::kStudent, 80).c_str()));
    line(5, 7, format_text("Tutorial Name: %s", header.text(field::kTutorial, 80).c_str()));
    line(7, 7, format_text("Date: %s", header.text(field::kDate, 21).c_str()));
    line(9, 7, "Your performance on this set of problems is:");
    line(11, 9, "Problem    Number of tries    Result       Score");
    int row = 13;
    for (const std::string& text : figures.problem_lines) {
        line(row, 11, text);
        row += 2;
    }
    line(row, 7, format_text("Total score  %.2f ", figures.total_score));
}

}  // namespace qx::shell
