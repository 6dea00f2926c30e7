// The formula editor's key table: one handler for each key code from -147 to 126, reached by
// the code plus 147. Entries can be changed while the program runs (the calculator re-routes
// some of them while it is open and puts them back when it closes).
#pragma once

#include <array>
#include <functional>

namespace qx::editor {

using KeyHandler = std::function<void()>;

class KeyTable {
public:
    static constexpr int kLowestKey = -147;
    static constexpr int kHighestKey = 126;
    static constexpr int kEntries = kHighestKey - kLowestKey + 1;  // 274

    // Every entry starts as `fallback` (the alert signal), which also answers every key
    // outside the table.
    explicit KeyTable(KeyHandler fallback);

    static bool in_range(int key) { return key >= kLowestKey && key <= kHighestKey; }
    // Keys outside the range are ignored; an empty handler stands for the fallback.
    void set_handler(int key, KeyHandler handler);
    // The entry for `key`, or the fallback for a key outside the table.
    const KeyHandler& handler(int key) const;
    void call(int key) const;

private:
    KeyHandler fallback_;
    std::array<KeyHandler, kEntries> entries_;
};

}  // namespace qx::editor
