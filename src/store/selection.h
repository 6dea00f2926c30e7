// Reading a tutorial's selection ("5 (10 11 12) 7"): the builder expands it leniently into the
// problem numbers to build; the course check and the operator's commands read it strictly and
// report what the builder would drop or misread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"
#include "store/findings.h"

namespace qx::store {

inline constexpr std::size_t kMaxSelectionLength = 255;
inline constexpr std::size_t kMaxListedNumbers = 100;

// One problem the builder draws: a number alone, or a group's members of which one is drawn.
struct SelectionSlot {
    std::vector<int> numbers;
    bool group = false;
};

struct SelectionReading {
    std::vector<SelectionSlot> slots;
    std::size_t largest_group = 0;  // the most members any group gathered, closed or not
};

// Numbers are runs of digits; "(" ... ")" is a group; any other character separates. A group
// never closed gives no slot, nor does an empty one, and a group opened inside another drops
// the members before it. Leniently a number keeps the low 16 bits the builder keeps; strictly
// it is the number as written, and every fault is reported at `line`: a number past 32767, a
// character other than a blank or a comma, a bracket that opens or closes nothing, more than
// 100 numbers in all.
SelectionReading read_selection(std::string_view selection, ReadMode mode, int line = 1);

// The problem numbers to build, a member drawn at random from each group. More than 100
// numbers, or 100 members in one group, is a FatalError.
std::vector<int> expand_selection(std::string_view selection, RandomGenerator& random);

// A selection given on the command line (prepare, mktest) is read strictly: a FatalError names
// it and its first fault, when it has one. An empty selection is well formed: it builds a
// tutorial of no problems, as the menu would.
void refuse_malformed_selection(const std::string& selection);

}  // namespace qx::store
