// Expanding selections: separators, groups drawn at random, unclosed and empty groups; one
// selection read both ways, as the builder keeps it and as the check reports it.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "store/selection.h"

namespace qx::store {
namespace {

TEST(Selection, ExpandsNumbersAndGroups) {
    struct Case {
        const char* selection;
        std::vector<int> numbers;
    };
    const std::vector<Case> cases = {
        {"1 2 3", {1, 2, 3}},
        {"3,4,5", {3, 4, 5}},
        {"12", {12}},
        {"(7)", {7}},
        {"(7 8", {}},
        {"1 (7 8", {1}},
        {"()", {}},
        {"", {}},
        {"a9b10;11", {9, 10, 11}},
        {"2(5)3", {2, 5, 3}},
    };
    for (const Case& c : cases) {
        RandomGenerator random;
        EXPECT_EQ(expand_selection(c.selection, random), c.numbers) << c.selection;
    }
}

TEST(Selection, GroupMemberIsDrawnFromTheGenerator) {
    // The member is the first draw modulo the group size (with seed 2 the first draw is 45).
    RandomGenerator reference;
    reference.seed(2);
    const int draw = reference.next();
    RandomGenerator random;
    random.seed(2);
    const std::vector<int> numbers = expand_selection("5 (10 11 12) 7", random);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[1], 10 + draw % 3);
    EXPECT_EQ(numbers[0], 5);
    EXPECT_EQ(numbers[2], 7);
}

TEST(Selection, RefusesMoreThanTheListsHold) {
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += "1 ";
    RandomGenerator random;
    EXPECT_EQ(expand_selection(hundred, random).size(), 100u);
    try {
        expand_selection(hundred + "2", random);
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), "The tutorial names more than 100 problems.");
    }
    EXPECT_THROW(expand_selection("(" + hundred + "2)", random), FatalError);
}

TEST(Selection, LenientReadingKeepsWhatTheStrictOneReports) {
    struct Case {
        const char* selection;
        std::vector<std::vector<int>> lenient_slots;
        std::vector<std::vector<int>> strict_slots;
        std::size_t strict_findings;
    };
    const std::vector<Case> cases = {
        {"1 (2 3),4", {{1}, {2, 3}, {4}}, {{1}, {2, 3}, {4}}, 0},
        {"40000", {{40000 - 65536}}, {{40000}}, 1},
        {"(1 2 (3 4)", {{3, 4}}, {{3, 4}}, 1},
        {"1;2 )", {{1}, {2}}, {{1}, {2}}, 2},
        {"() (7 8", {}, {}, 2},
    };
    const auto numbers = [](const SelectionReading& reading) {
        std::vector<std::vector<int>> slots;
        for (const SelectionSlot& slot : reading.slots) slots.push_back(slot.numbers);
        return slots;
    };
    for (const Case& c : cases) {
        Findings findings;
        EXPECT_EQ(numbers(read_selection(c.selection, ReadMode::lenient())), c.lenient_slots) << c.selection;
        EXPECT_EQ(numbers(read_selection(c.selection, ReadMode::strict(findings), 3)), c.strict_slots) << c.selection;
        EXPECT_EQ(findings.list().size(), c.strict_findings) << c.selection;
        for (const Finding& finding : findings.list()) EXPECT_EQ(finding.line, 3) << c.selection;
    }
}

}  // namespace
}  // namespace qx::store
