// Tidying and removing codes: which empty structures go, and where the cursor ends up.
#include <gtest/gtest.h>

#include "editor_harness.h"

namespace qx::editor::testing {
namespace {

using namespace mathtext;

TEST(Tidy, RemovesEmptyStructuresUntilNoneAreLeft) {
    const std::string mo = code(MT_MATRIX_OPEN), mc = code(MT_MATRIX_CLOSE);
    const struct {
        std::string before, after;
    } cases[] = {
        {"x" + sup("") + "+1", "x+1"},
        {"a" + frac("", ""), "a"},
        {root(frac("", "")), ""},  // the empty fraction empties the radical
        {code(MT_INTEGRAL) + mo + mc + "+2", "+2"},
        {code(MT_BRACE_OPEN) + mo + mc + code(MT_BRACE_CLOSE), ""},
        {code(MT_LIMIT_OPEN) + code(MT_LIMIT_CLOSE) + "y", "y"},
        {frac("1", "") + root("2"), frac("1", "") + root("2")},  // half-filled stays
    };
    for (const auto& c : cases) {
        EditorHarness h("", c.before, true);
        h.editor().tidy_answer();
        EXPECT_EQ(h.text(), c.after);
        EXPECT_LE(h.editor().cursor(), h.editor().text().length());
    }
}

// Codes removed after the cursor leave it; before it, it moves back with them; on them, it
// goes to where they were.
TEST(DeleteCodes, KeepsTheCursorOnItsCode) {
    const struct {
        int cursor, position, count, after;
    } cases[] = {{5, 1, 2, 3}, {2, 3, 2, 2}, {4, 3, 2, 3}, {3, 3, 2, 3}, {5, 3, 2, 3}, {6, 3, 9, 3}};
    for (const auto& c : cases) {
        EditorHarness h("", "0123456", true);
        h.run("Home");
        for (int i = 0; i < c.cursor; ++i) h.run("Right");
        h.editor().delete_codes(c.position, c.count);
        EXPECT_EQ(h.editor().cursor(), c.after) << c.cursor << " " << c.position;
    }
    EditorHarness h("", "0123", true);
    h.editor().delete_codes(4, 1);
    h.editor().delete_codes(1, 0);
    EXPECT_EQ(h.text(), "0123");
}

TEST(KeyTable, EntriesCanBeReroutedAndPutBack) {
    EditorHarness h("", "", true);
    Editor& e = h.editor();
    int calls = 0;
    const KeyHandler enter = e.key_table().handler(keys::kEnter);
    e.key_table().set_handler(keys::kEnter, [&] { ++calls; });
    e.key_table().set_handler(keys::kF9, [&] {
        // A handler may replace its own entry while it runs.
        e.key_table().set_handler(keys::kF9, [&] { calls += 10; });
    });
    h.run("Enter F9 F9");
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(h.text(), "");
    e.key_table().set_handler(keys::kEnter, enter);
    h.run("Enter");
    EXPECT_EQ(h.text(), "\x0D");
    // Out-of-range entries cannot be set; they keep answering with the alert signal.
    e.key_table().set_handler(127, [&] { ++calls; });
    h.editor().handle_key(127);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(h.alerts(), 1);
    EXPECT_EQ(KeyTable::kEntries, 274);
}

}  // namespace
}  // namespace qx::editor::testing
