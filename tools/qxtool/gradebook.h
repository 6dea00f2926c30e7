// The gradebook of qxtool collect: an SQLite file with one table of tests and one of problem
// scores. A test is known by its ID, class, specification and date, so collecting it again
// updates its rows instead of adding more.
#pragma once

#include <string>
#include <vector>

#include "store/test_file.h"

namespace qx::tool {

struct CollectedTest {
    std::string file;
    store::TestSummary summary;
    std::string check;                   // "ok", or the reasons found against the teacher's record
    std::vector<std::string> responses;  // each problem's response graded last, escaped
};

// The report's total as the CSV and the gradebook hold it: two decimals.
std::string total_text(double total_score);

// Writes every test into the gradebook at `path` (created with its tables when new) in one
// transaction; a failure is a FatalError naming the file, and leaves the gradebook as it was.
void record_in_gradebook(const std::string& path, const std::vector<CollectedTest>& tests,
                         const std::string& collected_at);

}  // namespace qx::tool
