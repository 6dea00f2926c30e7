// The performance report's figures: one line per problem by its score, the total score and
// the overall result kept in the state file's header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/state_file.h"

namespace qx::shell {

struct ReportFigures {
    std::vector<std::string> problem_lines;  // problem k at index k - 1
    double total_score = 0;
    std::int32_t overall_result = 0;
};

// Only problems with tries count in the total; each counts score / n. A header without
// problems reports a total of 0.
ReportFigures report_figures(const store::StateHeader& header);

// The pages a report of `problems` problems takes: one up to 18 problems, else 17 a page.
int report_page_count(int problems);
// The lines of one page below the report's heading: its problems, the total on the last page,
// and on a report of several pages the line that names the page and the keys that turn it.
struct ReportLine {
    int row, column;
    std::string text;
};
std::vector<ReportLine> report_page_lines(const ReportFigures& figures, int page);

}  // namespace qx::shell
