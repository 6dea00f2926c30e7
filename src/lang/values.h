// Reading and writing the values of the program tree through their storage: 16-bit integers
// and booleans (little-endian), reals, chars, set flags and zero-terminated texts. The node's
// type code says which of these its storage holds; the executor and the built-ins use only
// these accessors.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "lang/program_tree.h"

namespace qx::lang {

// The kind of a node with its run-by-parent mark removed.
inline int16_t unmarked_kind(const Node& node) {
    return node.kind >= kRunByParent ? static_cast<int16_t>(node.kind - kRunByParent) : node.kind;
}

inline int16_t load_integer(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
inline void store_integer(uint8_t* p, int16_t value) {
    uint16_t bits = static_cast<uint16_t>(value);
    p[0] = static_cast<uint8_t>(bits & 0xFF);
    p[1] = static_cast<uint8_t>(bits >> 8);
}

inline double load_real(const uint8_t* p) {
    double value;
    std::memcpy(&value, p, sizeof value);
    return value;
}
inline void store_real(uint8_t* p, double value) { std::memcpy(p, &value, sizeof value); }

// Sets hold one 16-bit flag per member: index = char code, or integer + 100.
inline bool load_flag(const uint8_t* set, int index) { return (set[2 * index] | set[2 * index + 1]) != 0; }
inline void store_flag(uint8_t* set, int index, bool member) {
    set[2 * index] = member ? 1 : 0;
    set[2 * index + 1] = 0;
}
inline constexpr int kCharSetMembers = 256;
inline constexpr int kIntSetMembers = 201;
inline constexpr int kIntSetLow = -100;
inline constexpr int kIntSetHigh = 100;

// Values of nodes by their result type.
inline int16_t integer_of(const Node& node) { return load_integer(node.value); }
inline bool truth_of(const Node& node) { return integer_of(node) != 0; }
inline double real_of(const Node& node) { return load_real(node.value); }
inline uint8_t char_of(const Node& node) { return node.value[0]; }
// An integer or a real, as a real.
inline double number_of(const Node& node) {
    return node.type == kTypeInteger ? static_cast<double>(integer_of(node)) : real_of(node);
}

// The text of a string node, up to its terminator. A string variable or array element holds
// kStringBytes bytes and may lack a terminator (a character written over it), so it is read at most
// that far; constants and string results always end in one. A char is a text of one byte.
inline std::string_view text_of(const Node& node) {
    const char* start = reinterpret_cast<const char*>(node.value);
    if (node.type == kTypeChar) return std::string_view(start, 1);
    if (unmarked_kind(node) == kNodeStringConst) return std::string_view(start);
    return std::string_view(start, strnlen(start, kStringBytes));
}

inline void set_integer(Node& node, int16_t value) { store_integer(node.value, value); }
inline void set_truth(Node& node, bool value) { store_integer(node.value, value ? 1 : 0); }
inline void set_real(Node& node, double value) { store_real(node.value, value); }

}  // namespace qx::lang
