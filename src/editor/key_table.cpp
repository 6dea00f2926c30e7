// The key table's entries and their look-up by key code.
#include "editor/key_table.h"

namespace qx::editor {

KeyTable::KeyTable(KeyHandler fallback) : fallback_(std::move(fallback)) {
    if (!fallback_) fallback_ = [] {};
    entries_.fill(fallback_);
}

void KeyTable::set_handler(int key, KeyHandler handler) {
    if (!in_range(key)) return;
    entries_[static_cast<std::size_t>(key - kLowestKey)] = handler ? std::move(handler) : fallback_;
}

const KeyHandler& KeyTable::handler(int key) const {
    if (!in_range(key)) return fallback_;
    return entries_[static_cast<std::size_t>(key - kLowestKey)];
}

// The handler is copied before it runs, because a handler may re-route its own entry (the
// calculator's F9 replaces F9 while it opens).
void KeyTable::call(int key) const {
    const KeyHandler h = handler(key);
    h();
}

}  // namespace qx::editor
