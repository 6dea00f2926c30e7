// Expanding a tutorial's selection ("5 (10 11 12) 7") into the problem numbers to build.
#pragma once

#include <string_view>
#include <vector>

#include "platform/random.h"

namespace qx::store {

inline constexpr std::size_t kMaxSelectionLength = 255;
inline constexpr std::size_t kMaxListedNumbers = 100;

// Numbers are runs of digits; "(" ... ")" is a group from which one member is drawn at random;
// any other character separates. A group never closed contributes nothing, and so does an
// empty one. More than 100 numbers, or 100 members in one group, is a FatalError.
std::vector<int> expand_selection(std::string_view selection, RandomGenerator& random);

}  // namespace qx::store
