// The VariableStore: the 22,005-byte block of one problem's predeclared variables, shared by the
// interpreter, the state file and the problem loop. Offsets are fixed; the key is little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mathtext/codes.h"

namespace qx::lang {

namespace store_layout {
// The block is kTextCount text fields, each a text of the longest length and its terminator,
// followed by the part, result, type and key.
inline constexpr std::size_t kTextSize = mathtext::max_text_codes + 1;
inline constexpr std::size_t kTextCount = 22;
constexpr std::size_t text_field(std::size_t index) { return index * kTextSize; }
inline constexpr std::size_t kText1 = text_field(0);
inline constexpr std::size_t kText2 = text_field(1);
inline constexpr std::size_t kText3 = text_field(2);
inline constexpr std::size_t kText4 = text_field(3);
inline constexpr std::size_t kText5 = text_field(4);
inline constexpr std::size_t kText6 = text_field(5);
inline constexpr std::size_t kPrompt = text_field(6);
inline constexpr std::size_t kResponse = text_field(7);
inline constexpr std::size_t kAnswer = text_field(8);
inline constexpr std::size_t kSolution = text_field(9);
inline constexpr std::size_t kSolution2 = text_field(10);
inline constexpr std::size_t kSolution3 = text_field(11);
inline constexpr std::size_t kSolution4 = text_field(12);
inline constexpr std::size_t kSolution5 = text_field(13);
inline constexpr std::size_t kMessage = text_field(14);
inline constexpr std::size_t kHelp = text_field(15);
inline constexpr std::size_t kBuff1 = text_field(16);
inline constexpr std::size_t kBuff2 = text_field(17);
inline constexpr std::size_t kBuff3 = text_field(18);
inline constexpr std::size_t kBuff4 = text_field(19);
inline constexpr std::size_t kBuff5 = text_field(20);
inline constexpr std::size_t kOldResponse = text_field(21);
inline constexpr std::size_t kPart = text_field(kTextCount);
inline constexpr std::size_t kResult = kPart + 1;
inline constexpr std::size_t kType = kPart + 2;
inline constexpr std::size_t kKey = kPart + 3;  // two bytes
inline constexpr std::size_t kSize = kPart + 5;
// The state file keeps blocks of exactly this size.
static_assert(kSize == 22005);
}  // namespace store_layout

struct VariableStore {
    std::array<std::uint8_t, store_layout::kSize> bytes{};

    void clear() { bytes.fill(0); }
    // A text field as a zero-terminated text (the whole field if no terminator is found).
    std::string_view text(std::size_t offset) const;
    // Stores `value` zero-terminated, cut to mathtext::max_text_codes characters; the bytes
    // after it are kept.
    void set_text(std::size_t offset, std::string_view value);
    std::int16_t key() const;
    void set_key(std::int16_t value);
};

// One predeclared variable that lives in the block, in store order.
struct StoreVariable {
    std::string_view name;
    std::size_t offset;
    std::int16_t type;  // type code: 3 string, 4 char, 1 integer
};

inline constexpr std::size_t kStoreVariableCount = 26;
extern const std::array<StoreVariable, kStoreVariableCount> kStoreVariables;

// One "NAME=VALUE" line for every variable that is not empty or zero, in store order; texts
// and chars with the event-log escapes, the key as a decimal number.
std::string list_variables(const VariableStore& store);

}  // namespace qx::lang
