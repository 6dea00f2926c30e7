// Layout faults and the room texts take on the tutor's screens.
#include "check/text_layout.h"

#include "mathtext/layout.h"
#include "platform/errors.h"

namespace qx::check {

std::optional<std::string> layout_fault(mathtext::MathTextContext& context, std::string_view text,
                                        const std::string& name) {
    if (text.empty()) return std::nullopt;
    int row = 1, column = 1;
    context.clear_cells();
    try {
        const int end = mathtext::layout_math_text(context, row, column, text);
        const int plain = context.first_plain_matrix;
        if (end < static_cast<int>(text.size()))
            return format_text("%s holds a structure that cannot be drawn at code %d of %zu; the rest of the text "
                               "is not shown",
                               name.c_str(), end + 1, text.size());
        if (plain >= 0)
            return format_text("%s holds a structure that cannot be drawn at code %d of %zu; its contents are shown "
                               "in a row",
                               name.c_str(), plain + 1, text.size());
    } catch (const FatalError& error) {
        return name + ": " + error.message();
    }
    return std::nullopt;
}

}  // namespace qx::check
