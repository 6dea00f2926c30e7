// Laying out a problem's texts as the tutor's screens lay them out, to find what the student
// would not see: a structure that cannot be drawn, or a text that runs past its room.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lang/variable_store.h"

#include "mathtext/layout_context.h"

namespace qx::check {

// What keeps `text` from being drawn whole, as a message naming it `name`; nothing when it
// draws. A structure without its partner stops the layout before the text's end, and a matrix
// layout cannot hold is shown flattened.
std::optional<std::string> layout_fault(mathtext::MathTextContext& context, std::string_view text,
                                        const std::string& name);

// A text that runs past the room its screen gives it.
struct Overflow {
    std::string name;       // the text, as the author names it ("text1", "title line 2")
    std::string message;    // what the student would miss
    std::size_t index = 0;  // a title line's place in the block, from 0
};

// The texts of a built problem placed as its screen places them (a free response's texts one
// after the other above the answer line and prompt; a choice problem's text1 on the left and
// each candidate on the right), and those that run past the problem window, or for a free
// response past the room that leaves the answer line and prompt on screen.
std::vector<Overflow> problem_screen_overflows(mathtext::MathTextContext& context, const lang::VariableStore& part);

// The title block's lines placed as the title screen places them, and those that take more
// than their two rows (the next line overprints them) or reach the banner below the block.
std::vector<Overflow> title_overflows(mathtext::MathTextContext& context, const std::vector<std::string>& title);

}  // namespace qx::check
