// Checking the texts an algorithm stores as literals, in every branch, not only those the
// seeds reach: what "::=" stores must preprocess and lay out, and a shown text stored with
// ":=" shows its markup as it stands.
#pragma once

#include <string>
#include <string_view>

#include "store/findings.h"

namespace qx::check {

// The findings for `algorithm`, whose first line is course line `first_line`, each message
// headed by `context` ("problem 3: ").
store::Findings check_stored_literals(std::string_view algorithm, int first_line, const std::string& context);

}  // namespace qx::check
