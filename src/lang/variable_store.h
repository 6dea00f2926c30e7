// The VariableStore: the 22,005-byte block of one problem's predeclared variables, shared by the
// interpreter, the state file and the problem loop. Offsets are fixed; the key is little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx::lang {

namespace store_layout {
inline constexpr std::size_t kTextSize = 1000;
inline constexpr std::size_t kTextCount = 22;
inline constexpr std::size_t kText1 = 0;
inline constexpr std::size_t kText2 = 1000;
inline constexpr std::size_t kText3 = 2000;
inline constexpr std::size_t kText4 = 3000;
inline constexpr std::size_t kText5 = 4000;
inline constexpr std::size_t kText6 = 5000;
inline constexpr std::size_t kPrompt = 6000;
inline constexpr std::size_t kResponse = 7000;
inline constexpr std::size_t kAnswer = 8000;
inline constexpr std::size_t kSolution = 9000;
inline constexpr std::size_t kSolution2 = 10000;
inline constexpr std::size_t kSolution3 = 11000;
inline constexpr std::size_t kSolution4 = 12000;
inline constexpr std::size_t kSolution5 = 13000;
inline constexpr std::size_t kMessage = 14000;
inline constexpr std::size_t kHelp = 15000;
inline constexpr std::size_t kBuff1 = 16000;
inline constexpr std::size_t kBuff2 = 17000;
inline constexpr std::size_t kBuff3 = 18000;
inline constexpr std::size_t kBuff4 = 19000;
inline constexpr std::size_t kBuff5 = 20000;
inline constexpr std::size_t kOldResponse = 21000;
inline constexpr std::size_t kPart = 22000;
inline constexpr std::size_t kResult = 22001;
inline constexpr std::size_t kType = 22002;
inline constexpr std::size_t kKey = 22003;
inline constexpr std::size_t kSize = 22005;
}  // namespace store_layout

struct VariableStore {
    std::array<std::uint8_t, store_layout::kSize> bytes{};

    void clear() { bytes.fill(0); }
    // A text field as a zero-terminated text (the whole field if no terminator is found).
    std::string_view text(std::size_t offset) const;
    // Stores `value` zero-terminated, cut to 999 characters; the bytes after it are kept.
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
