// The key table's entries and its dispatch.
#include "shell/key_table.h"

namespace qx::shell {

void KeyTable::set(int code, KeyHandler handler) {
    if (!has_entry(code)) return;
    entries_[static_cast<std::size_t>(code - kLowestCode)] = std::move(handler);
}

void KeyTable::set_range(int first, int last, const KeyHandler& handler) {
    for (int code = first; code <= last; ++code) set(code, handler);
}

KeyHandler KeyTable::get(int code) const {
    if (!has_entry(code)) return {};
    return entries_[static_cast<std::size_t>(code - kLowestCode)];
}

void KeyTable::handle(int code) const {
    if (has_entry(code)) {
        const KeyHandler& entry = entries_[static_cast<std::size_t>(code - kLowestCode)];
        if (entry) {
            entry(code);
            return;
        }
    }
    if (invalid_key_) invalid_key_(code);
}

}  // namespace qx::shell
