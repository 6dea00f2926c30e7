// The key table through which the problem loop hands every key of its editing and calculator
// states: one handler per key code from -147 to 126 (274 entries, indexed by code + 147). The
// loop installs its own entries (no key, help, calculator, finishing, moving, checking), the
// formula editor its editing actions, and the calculator re-routes a few while it is open.
// Codes without an entry, and codes outside the range, go to the invalid-key handler, which
// the loop sets to the alert signal.
#pragma once

#include <array>
#include <functional>

namespace qx::shell {

// A handler receives the key code it was called for, so one handler can serve many keys.
using KeyHandler = std::function<void(int code)>;

class KeyTable {
public:
    static constexpr int kLowestCode = -147;
    static constexpr int kHighestCode = 126;
    static constexpr int kEntryCount = kHighestCode - kLowestCode + 1;  // 274

    explicit KeyTable(KeyHandler invalid_key = {}) : invalid_key_(std::move(invalid_key)) {}

    static constexpr bool has_entry(int code) { return code >= kLowestCode && code <= kHighestCode; }

    // Installs `handler` for `code`; an empty handler gives the entry back to the invalid key.
    // A code outside the range has no entry and is ignored.
    void set(int code, KeyHandler handler);
    // The same handler for every code from `first` to `last`.
    void set_range(int first, int last, const KeyHandler& handler);
    // The entry as it stands (empty when it holds the invalid key), so a user that re-routes
    // it can put it back afterwards.
    KeyHandler get(int code) const;
    void set_invalid_key(KeyHandler handler) { invalid_key_ = std::move(handler); }

    // Calls the entry for `code`, or the invalid-key handler.
    void handle(int code) const;

private:
    std::array<KeyHandler, kEntryCount> entries_{};
    KeyHandler invalid_key_;
};

}  // namespace qx::shell
