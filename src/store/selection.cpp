// The one walk over a selection's characters with its open group, and what the builder and the
// operator's commands make of it.
#include "store/selection.h"

#include <algorithm>
#include <cstdint>

#include "platform/errors.h"
#include "platform/platform.h"

namespace qx::store {

namespace {

constexpr const char* kTooManyMessage = "The tutorial names more than 100 problems.";
constexpr long kLargestProblemNumber = 32767;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits beyond what a problem number can hold keep the low 16 bits, as a 16-bit number would.
int problem_number(std::string_view digits) {
    unsigned value = 0;
    for (char digit : digits) value = (value * 10 + static_cast<unsigned>(digit - '0')) & 0xFFFF;
    return static_cast<std::int16_t>(value);
}

// The number as written, held at a million so that no run of digits overflows it.
long written_number(std::string_view digits) {
    long value = 0;
    for (char digit : digits) value = std::min(value * 10 + (digit - '0'), 1000000L);
    return value;
}

class SelectionWalk {
public:
    SelectionWalk(std::string_view text, ReadMode mode, int line) : text_(text), mode_(mode), line_(line) {}

    SelectionReading read() {
        for (std::size_t i = 0; i < text_.size();) {
            if (is_digit(text_[i])) {
                i = read_number(i);
                continue;
            }
            read_mark(i);
            ++i;
        }
        if (group_open_)
            mode_.error(line_, format_text("the group opened at column %zu is never closed, so it gives no problem",
                                           group_column_ + 1));
        if (numbers_ > kMaxListedNumbers)
            mode_.error(line_, format_text("the selection names %zu numbers; at most %zu fit", numbers_,
                                           kMaxListedNumbers));
        return std::move(reading_);
    }

private:
    // Reads the run of digits at `start`; gives the position after it.
    std::size_t read_number(std::size_t start) {
        std::size_t end = start;
        while (end < text_.size() && is_digit(text_[end])) ++end;
        const std::string_view digits = text_.substr(start, end - start);
        const long written = written_number(digits);
        if (written > kLargestProblemNumber)
            mode_.error(line_, format_text("the number %.*s in the selection is larger than 32767",
                                           static_cast<int>(digits.size()), digits.data()));
        const int value = mode_.is_strict() ? static_cast<int>(written) : problem_number(digits);
        ++numbers_;
        if (group_open_) {
            members_.push_back(value);
            reading_.largest_group = std::max(reading_.largest_group, members_.size());
        } else {
            reading_.slots.push_back(SelectionSlot{{value}, false});
        }
        return end;
    }

    // A bracket, or a character that separates numbers.
    void read_mark(std::size_t i) {
        const char c = text_[i];
        if (c == '(') {
            if (group_open_)
                mode_.error(line_, format_text("a group opens at column %zu inside the group opened at column %zu; "
                                               "the members before it are dropped",
                                               i + 1, group_column_ + 1));
            group_open_ = true;
            group_column_ = i;
            members_.clear();
        } else if (c == ')') {
            close_group(i);
        } else if (c != ' ' && c != ',' && c != '\t') {
            mode_.error(line_, format_text("the selection holds \"%c\" at column %zu; a selection holds only "
                                           "numbers, blanks, commas and groups in brackets",
                                           c, i + 1));
        }
    }

    void close_group(std::size_t i) {
        if (!group_open_) {
            mode_.error(line_, format_text("\")\" at column %zu closes no group", i + 1));
        } else if (members_.empty()) {
            mode_.error(line_, format_text("the group at column %zu is empty and gives no problem", group_column_ + 1));
        } else {
            reading_.slots.push_back(SelectionSlot{members_, true});
        }
        group_open_ = false;
        members_.clear();
    }

    std::string_view text_;
    ReadMode mode_;
    int line_;
    SelectionReading reading_;
    std::vector<int> members_;  // of the open group
    bool group_open_ = false;
    std::size_t group_column_ = 0;  // where the open group's "(" stands, from 0
    std::size_t numbers_ = 0;       // every number met, those of dropped groups too
};

}  // namespace

SelectionReading read_selection(std::string_view selection, ReadMode mode, int line) {
    return SelectionWalk(selection, mode, line).read();
}

std::vector<int> expand_selection(std::string_view selection, RandomGenerator& random) {
    const SelectionReading reading = read_selection(selection, ReadMode::lenient());
    if (reading.slots.size() > kMaxListedNumbers || reading.largest_group > kMaxListedNumbers)
        throw FatalError(kTooManyMessage);
    std::vector<int> numbers;
    for (const SelectionSlot& slot : reading.slots) {
        if (!slot.group) {
            numbers.push_back(slot.numbers[0]);
            continue;
        }
        // A group of one member draws too, so that the draws after it stay the same.
        const int chosen = random.next() % static_cast<int>(slot.numbers.size());
        numbers.push_back(slot.numbers[static_cast<std::size_t>(chosen)]);
    }
    return numbers;
}

void refuse_malformed_selection(const std::string& selection) {
    if (selection.size() > kMaxSelectionLength) {
        throw FatalError("The specification is longer than 255 characters.");
    }
    Findings findings;
    read_selection(selection, ReadMode::strict(findings));
    for (const Finding& finding : findings.list()) {
        if (finding.severity != Severity::error) continue;
        throw FatalError(format_text("The selection \"%s\" is refused: %s.", platform::escape_text(selection).c_str(),
                                     finding.message.c_str()));
    }
}

}  // namespace qx::store
