// The names of the functions a formula may call (sin, arccos, ln, exp, ...), read
// case-insensitively where a letter stands.
#pragma once

#include <string_view>

#include "expr/expr_node.h"

namespace qx::expr {

struct NameMatch {
    int length = 0;                    // bytes of the name; 0 when no function name starts here
    NodeKind kind = NodeKind::limits;  // the function when length > 0
    bool bad_arc = false;              // "arc" followed by a name that has no inverse
};

// Tests the text at `pos` for a function name. "arc" comes first, then cos, cot, csc, sin,
// sec, tan, log, ln and exp; any other letter is not a function name.
NameMatch match_function_name(std::string_view text, int pos);

}  // namespace qx::expr
