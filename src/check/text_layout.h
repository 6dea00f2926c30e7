// Laying out a problem's texts as the tutor's screens lay them out, to find what the student
// would not see: a structure that cannot be drawn, or a text that runs past its room.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mathtext/layout_context.h"

namespace qx::check {

// What keeps `text` from being drawn whole, as a message naming it `name`; nothing when it
// draws. A structure without its partner stops the layout before the text's end, and a matrix
// layout cannot hold is shown flattened.
std::optional<std::string> layout_fault(mathtext::MathTextContext& context, std::string_view text,
                                        const std::string& name);

}  // namespace qx::check
