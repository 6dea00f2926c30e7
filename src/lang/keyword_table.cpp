// Keyword hash table: the 16-bit sum of the text's bytes (as signed bytes) modulo 508, with
// linear probing to the next slot.
#include "lang/keyword_table.h"

#include "lang/terminals.h"

namespace qx::lang {

int KeywordTable::hash(std::string_view text) {
    uint16_t sum = 0;
    for (char c : text) sum = static_cast<uint16_t>(sum + static_cast<int8_t>(c));
    return sum % kSlots;
}

void KeywordTable::fill() {
    slots_.fill(-1);
    for (int16_t terminal = 0; terminal < kTerminalCount; ++terminal) {
        int slot = hash(kTerminalNames[terminal]);
        // The table has far more slots than terminals, so the walk always finds an empty one.
        while (slots_[slot] != -1) slot = (slot + 1) % kSlots;
        slots_[slot] = terminal;
    }
}

int16_t KeywordTable::find(std::string_view text) const {
    int slot = hash(text);
    for (int probes = 0; probes < kSlots; ++probes) {
        int16_t terminal = slots_[slot];
        if (terminal == -1) return -1;
        if (kTerminalNames[terminal] == text) return terminal;
        slot = (slot + 1) % kSlots;
    }
    return -1;
}

}  // namespace qx::lang
