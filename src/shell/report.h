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

}  // namespace qx::shell
