// The hash table that maps a word or symbol text to its terminal number.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qx::lang {

class KeywordTable {
public:
    static constexpr int kSlots = 508;

    // Empties the table and inserts terminals 0..136 in order.
    void fill();
    // The terminal number whose name is exactly `text`, or -1.
    int16_t find(std::string_view text) const;

    static int hash(std::string_view text);

private:
    std::array<int16_t, kSlots> slots_{};
};

}  // namespace qx::lang
