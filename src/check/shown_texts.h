// The texts of a problem's block that a student sees, by the names the author gives them.
#pragma once

#include <cstddef>
#include <string_view>

#include "lang/variable_store.h"

namespace qx::check {

struct ShownText {
    const char* name;
    std::size_t offset;
};

namespace shown_layout = lang::store_layout;

inline constexpr ShownText kShownTexts[] = {
    {"text1", shown_layout::kText1},         {"text2", shown_layout::kText2},
    {"text3", shown_layout::kText3},         {"text4", shown_layout::kText4},
    {"text5", shown_layout::kText5},         {"text6", shown_layout::kText6},
    {"prompt", shown_layout::kPrompt},       {"solution", shown_layout::kSolution},
    {"solution2", shown_layout::kSolution2}, {"solution3", shown_layout::kSolution3},
    {"solution4", shown_layout::kSolution4}, {"solution5", shown_layout::kSolution5},
    {"help", shown_layout::kHelp},           {"message", shown_layout::kMessage},
};

// Whether `name` (in lower case) is one of them.
constexpr bool is_shown_text(std::string_view name) {
    for (const ShownText& shown : kShownTexts)
        if (name == shown.name) return true;
    return false;
}

}  // namespace qx::check
