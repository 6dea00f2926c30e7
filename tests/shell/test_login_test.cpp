// The ID entry of the test login: digits, the cursor keys, Backspace and Del, as sequences of
// keys and the cells and cursor they leave.
#include <gtest/gtest.h>

#include <vector>

#include "platform/key_codes.h"
#include "shell/test_login.h"

namespace qx::shell {
namespace {

using platform::keys::kBackspace;
using platform::keys::kDel;
using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::kF10;
using platform::keys::kLeft;
using platform::keys::kRight;
using platform::keys::kTab;
using platform::keys::kUp;

struct EntryCase {
    const char* name;
    std::vector<int> keys;
    const char* cells;  // the ten cells afterwards
    int cursor;
};

std::vector<int> digits(const char* text) {
    std::vector<int> keys;
    for (const char* c = text; *c != '\0'; ++c) keys.push_back(*c);
    return keys;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(IdEntry, EditingKeys) {
    const std::vector<EntryCase> cases = {
        {"nothing typed", {}, "          ", 0},
        {"five digits keep four blanks", digits("12345"), "12345     ", 5},
        {"a tenth digit is refused", digits("1234567890"), "123456789 ", 9},
        {"letters and other keys change nothing", {'a', ' ', '-', kUp, kTab}, "          ", 0},
        {"Left stops at the first cell", digits("12") + std::vector<int>{kLeft, kLeft, kLeft},
         "12        ", 0},
        {"a digit after Left overwrites", digits("123") + std::vector<int>{kLeft, '9'}, "129       ", 3},
        {"Right stops at the last ID cell", std::vector<int>(12, kRight), "          ", 8},
        {"Backspace removes the digit before the cursor", digits("12345") + std::vector<int>{kBackspace},
         "1234      ", 4},
        {"Backspace in the middle closes up", digits("12345") + std::vector<int>{kLeft, kLeft, kBackspace},
         "1245      ", 2},
        {"Backspace at the start does nothing", {kBackspace}, "          ", 0},
        // Closing up blanks the last ID cell rather than showing its digit twice.
        {"Backspace in a full entry", digits("123456789") + std::vector<int>{kLeft, kLeft, kBackspace},
         "12345689  ", 6},
        {"Backspace after nine digits", digits("123456789") + std::vector<int>{kBackspace}, "12345678  ", 8},
        {"Del removes the digit under the cursor", digits("12345") + std::vector<int>{kLeft, kLeft, kDel},
         "1235      ", 3},
        {"Del in a full entry", digits("123456789") + std::vector<int>{kLeft, kLeft, kLeft, kDel},
         "12345689  ", 6},
        {"Del on the last ID cell", digits("123456789") + std::vector<int>{kLeft, kDel}, "12345678  ", 8},
        {"Del past the last digit does nothing", digits("123456789") + std::vector<int>{kDel},
         "123456789 ", 9},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        IdEntry entry;
        for (const int key : c.keys) EXPECT_EQ(entry.key(key), IdEntry::Outcome::editing);
        EXPECT_EQ(entry.cells(), c.cells);
        EXPECT_EQ(entry.cursor(), c.cursor);
    }
}

TEST(IdEntry, EnterGivesTheFirstNineCells) {
    IdEntry entry;
    for (const int key : digits("12345")) entry.key(key);
    EXPECT_EQ(entry.key(kEnter), IdEntry::Outcome::entered);
    EXPECT_EQ(entry.id(), "12345    ");
}

TEST(IdEntry, EscAndF10Leave) {
    IdEntry entry;
    EXPECT_EQ(entry.key(kEsc), IdEntry::Outcome::leave);
    EXPECT_EQ(entry.key(kF10), IdEntry::Outcome::leave);
}

}  // namespace
}  // namespace qx::shell
