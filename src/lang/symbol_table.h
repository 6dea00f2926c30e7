// The symbol table: predeclared variables first, then the algorithm's own, searched linearly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lang/program_tree.h"

namespace qx::lang {

struct Symbol {
    std::array<char, 15> name{};  // zero-terminated, at most 14 characters
    int16_t type = 0;             // 0 while a declared variable waits for its type
    uint8_t* storage = nullptr;
    ArrayDescriptor* array = nullptr;  // array variables only

    std::string_view name_view() const;
};

class SymbolTable {
public:
    static constexpr std::size_t kCapacity = 199;
    // Names are significant to this many characters, in declarations and references alike.
    static constexpr std::size_t kNameLength = 14;

    void clear() { entries_.clear(); }
    bool full() const { return entries_.size() >= kCapacity; }
    // Appends an entry; the caller checks `full` first.
    Symbol& add(std::string_view name, int16_t type, uint8_t* storage);
    // The index of the first entry of that name, or -1.
    int find(std::string_view name) const;

    std::size_t size() const { return entries_.size(); }
    Symbol& operator[](std::size_t index) { return entries_[index]; }
    const Symbol& operator[](std::size_t index) const { return entries_[index]; }

private:
    std::vector<Symbol> entries_;
};

}  // namespace qx::lang
