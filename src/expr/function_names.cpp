// The function-name table and its case-insensitive lookup.
#include "expr/function_names.h"

#include <array>

namespace qx::expr {

namespace {

struct FunctionName {
    std::string_view name;
    NodeKind kind;
};

// Searched in this order; no name is a prefix of another.
constexpr std::array<FunctionName, 9> kFunctionNames = {{
    {"cos", NodeKind::cos},
    {"cot", NodeKind::cot},
    {"csc", NodeKind::csc},
    {"sin", NodeKind::sin},
    {"sec", NodeKind::sec},
    {"tan", NodeKind::tan},
    {"log", NodeKind::log},
    {"ln", NodeKind::ln},
    {"exp", NodeKind::exp},
}};

// Names are lower-case letters, so only the letters A to Z need folding to match them.
char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matches_at(std::string_view text, int pos, std::string_view name) {
    if (pos < 0 || static_cast<std::size_t>(pos) + name.size() > text.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (folded(text[static_cast<std::size_t>(pos) + i]) != name[i]) return false;
    }
    return true;
}

// Whether any name (or "arc") starts with this letter; most letters of a formula start none.
bool may_start_name(char c) {
    switch (folded(c)) {
        case 'a': case 'c': case 's': case 't': case 'l': case 'e': return true;
        default: return false;
    }
}

// The six names that "arc" may precede.
bool is_arc_target(NodeKind kind) {
    return is_trigonometric(kind);
}

}  // namespace

NameMatch match_function_name(std::string_view text, int pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= text.size() ||
        !may_start_name(text[static_cast<std::size_t>(pos)])) {
        return {};
    }
    if (matches_at(text, pos, "arc")) {
        for (const FunctionName& entry : kFunctionNames) {
            if (is_arc_target(entry.kind) && matches_at(text, pos + 3, entry.name)) {
                const int code = static_cast<int>(entry.kind) + kInverseOffset;
                return {3 + static_cast<int>(entry.name.size()), static_cast<NodeKind>(code),
                        false};
            }
        }
        return {0, NodeKind::limits, true};
    }
    for (const FunctionName& entry : kFunctionNames) {
        if (matches_at(text, pos, entry.name)) {
            return {static_cast<int>(entry.name.size()), entry.kind, false};
        }
    }
    return {};
}

}  // namespace qx::expr
