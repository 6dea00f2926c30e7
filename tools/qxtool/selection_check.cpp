// Refusing a malformed selection with the course check's own reading of it.
#include "selection_check.h"

#include "check/course_head.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "store/selection.h"

namespace qx::tool {

void refuse_malformed_selection(const std::string& selection) {
    if (selection.size() > store::kMaxSelectionLength) {
        throw FatalError("The specification is longer than 255 characters.");
    }
    check::Findings findings;
    check::read_selection(selection, 1, findings);
    for (const check::Finding& finding : findings.list()) {
        if (finding.severity != check::Severity::error) continue;
        throw FatalError(format_text("The selection \"%s\" is refused: %s.",
                                     platform::escape_text(selection).c_str(), finding.message.c_str()));
    }
}

}  // namespace qx::tool
