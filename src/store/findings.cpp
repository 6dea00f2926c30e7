// The question asked of findings once they are gathered.
#include "store/findings.h"

#include <algorithm>

namespace qx::store {

bool Findings::has_errors() const {
    return std::any_of(list_.begin(), list_.end(),
                       [](const Finding& finding) { return finding.severity == Severity::error; });
}

}  // namespace qx::store
