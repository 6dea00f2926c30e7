// The pages of collect --report DIR: one printable HTML page per test, to hand back to its
// student, and the class's page (index.html) with every test's line and, for each problem of
// the course drawn, its mean score, its tries and a bar chart of the means.
#pragma once

#include <string>
#include <vector>

#include "gradebook.h"

namespace qx::tool {

// Writes the pages into `folder` (made when new), each replaced whole; a failure is a
// FatalError naming the page.
void write_class_report(const std::string& folder, const std::vector<CollectedTest>& tests);

}  // namespace qx::tool
