// Problem selections given on the command line (prepare, mktest) are read as strictly as the
// course check reads a tutorial's: what the builder would drop or misread is refused.
#pragma once

#include <string>

namespace qx::tool {

// A FatalError naming the selection and its first fault, when it has one. An empty selection
// is well formed: it builds a tutorial of no problems, as the menu would.
void refuse_malformed_selection(const std::string& selection);

}  // namespace qx::tool
