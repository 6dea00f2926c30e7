// Symbol table entries and the linear search by name.
#include "lang/symbol_table.h"

#include <algorithm>

namespace qx::lang {

std::string_view Symbol::name_view() const {
    return std::string_view(name.data(), std::find(name.begin(), name.end(), '\0') - name.begin());
}

Symbol& SymbolTable::add(std::string_view name, int16_t type, uint8_t* storage) {
    Symbol& symbol = entries_.emplace_back();
    name = name.substr(0, kNameLength);
    std::copy(name.begin(), name.end(), symbol.name.begin());
    symbol.type = type;
    symbol.storage = storage;
    return symbol;
}

int SymbolTable::find(std::string_view name) const {
    name = name.substr(0, kNameLength);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name_view() == name) return static_cast<int>(i);
    return -1;
}

}  // namespace qx::lang
