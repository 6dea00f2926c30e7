// The walk over a selection's characters with its open number and open group.
#include "store/selection.h"

#include "platform/errors.h"

namespace qx::store {

namespace {

constexpr const char* kTooManyMessage = "The tutorial names more than 100 problems.";

// Digits beyond what a problem number can hold keep the low 16 bits, as a 16-bit number would.
int number_value(std::string_view digits) {
    unsigned value = 0;
    for (char digit : digits) value = (value * 10 + static_cast<unsigned>(digit - '0')) & 0xFFFF;
    return static_cast<std::int16_t>(value);
}

void append(std::vector<int>& list, int value) {
    if (list.size() >= kMaxListedNumbers) throw FatalError(kTooManyMessage);
    list.push_back(value);
}

}  // namespace

std::vector<int> expand_selection(std::string_view selection, RandomGenerator& random) {
    std::vector<int> list;
    std::vector<int> members;
    bool group_open = false;
    std::size_t number_start = 0;
    bool number_open = false;
    const auto end_number = [&](std::size_t position) {
        if (!number_open) return;
        number_open = false;
        const int value = number_value(selection.substr(number_start, position - number_start));
        append(group_open ? members : list, value);
    };
    // The end of the text is one more separator, so that a number at the very end counts.
    for (std::size_t position = 0; position <= selection.size(); ++position) {
        const char c = position < selection.size() ? selection[position] : '\0';
        if (c >= '0' && c <= '9') {
            if (!number_open) {
                number_open = true;
                number_start = position;
            }
        } else if (c == '(') {
            end_number(position);
            group_open = true;
            members.clear();
        } else if (c == ')') {
            end_number(position);
            if (group_open && !members.empty()) {
                const int chosen = random.next() % static_cast<int>(members.size());
                append(list, members[static_cast<std::size_t>(chosen)]);
            }
            group_open = false;
            members.clear();
        } else {
            end_number(position);
        }
    }
    return list;
}

}  // namespace qx::store
