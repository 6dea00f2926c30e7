// The function-name table and its case-insensitive lookup.
#include "expr/function_names.h"

#include <array>
#include <cctype>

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

bool matches_at(std::string_view text, int pos, std::string_view name) {
    if (pos < 0 || static_cast<std::size_t>(pos) + name.size() > text.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(pos) + i]);
        if (std::tolower(c) != name[i]) return false;
    }
    return true;
}

// The six names that "arc" may precede.
bool is_arc_target(NodeKind kind) {
    return is_trigonometric(kind);
}

}  // namespace

NameMatch match_function_name(std::string_view text, int pos) {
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
