// The performance report's figures: one line per problem by its score, the total, and the
// lines of each page.
#include "shell/report.h"

#include <algorithm>

#include "platform/errors.h"
#include "store/test_file.h"

namespace qx::shell {

namespace {

constexpr int kFirstProblemRow = 13;
// One page holds 18 problems and the total; a longer report shows 17 a page, the total on the
// last, and a line naming the page and the keys that turn it.
constexpr int kProblemsOnOnePage = 18;
constexpr int kProblemsPerPage = 17;
constexpr int kPageLineRow = kFirstProblemRow + 2 * (kProblemsPerPage + 1);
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

int report_page_count(int problems) {
    if (problems <= kProblemsOnOnePage) return 1;
    return (problems + kProblemsPerPage - 1) / kProblemsPerPage;
}

std::vector<ReportLine> report_page_lines(const ReportFigures& figures, int page) {
    const int count = static_cast<int>(figures.problem_lines.size());
    const int pages = report_page_count(count);
    const int per_page = pages == 1 ? count : kProblemsPerPage;
    const int first = page * per_page;
    const int last = std::min(count, first + per_page);
    std::vector<ReportLine> lines;
    int row = kFirstProblemRow;
    for (int i = first; i < last; ++i, row += 2)
        lines.push_back({row, 11, figures.problem_lines[static_cast<std::size_t>(i)]});
    if (page == pages - 1) lines.push_back({row, 7, format_text("Total score  %.2f ", figures.total_score)});
    if (pages > 1) {
        lines.push_back({kPageLineRow, 7,
                         format_text("Page %d of %d    PgDn-next page    PgUp-previous page", page + 1, pages)});
    }
    return lines;
}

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

}  // namespace qx::shell
