// The compiler's work areas and constant pools: everything the semantic actions keep between
// two actions while one algorithm is compiled. All of it is reset by each binding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lang/program_tree.h"

namespace qx::lang {

struct ConstantPools {
    static constexpr std::size_t kMaxIntegers = 499;
    static constexpr std::size_t kMaxReals = 198;
    static constexpr std::size_t kMaxStrings = 399;
    static constexpr std::size_t kStringPoolBytes = 20000;
    static constexpr std::size_t kMaxStringBytes = 19999;  // decoded text with terminators

    std::array<uint8_t, kMaxIntegers * 2> integers{};
    std::size_t integer_count = 0;
    std::array<uint8_t, kMaxReals * 8> reals{};
    std::size_t real_count = 0;
    std::array<uint8_t, kStringPoolBytes> strings{};
    std::size_t string_bytes = 0;
    std::array<uint8_t*, kMaxStrings> string_starts{};
    std::size_t string_count = 0;
};

struct CompilerWork {
    static constexpr std::size_t kNodeStackSize = 1000;

    std::vector<Node*> nodes;           // the node stack
    std::vector<int16_t> pending_codes; // built-in codes waiting for their calls
    std::vector<int16_t> index_counts;  // subscripts counted per open array reference

    // Set constructors: the pending element values and the accumulated members.
    std::array<int16_t, 2> set_values{};
    int set_value_count = 0;
    bool set_values_are_integers = false;
    std::array<bool, 256> char_set{};
    std::array<bool, 201> int_set{};

    // CASE statements: the labels marked for the element being read, the statements bound to
    // labels so far, and the label literals just read.
    std::array<bool, 256> case_marks{};
    std::array<Node*, 256> case_table{};
    int16_t case_single = 0, case_low = 0, case_high = 0;

    // The array type being declared.
    ArrayDescriptor array{};
    int array_dimensions = 0;
    int64_t array_elements = 0;
    int16_t index_low = 0, index_high = 0;
    bool declaring_array = false;

    // The one valuetype and one paramtype variable (symbol indices, 0 while none exists) and
    // the paramtype's storage, the source of parameter values for the markup preprocessor.
    int valuetype_index = 0;
    int paramtype_index = 0;
    uint8_t* parameter_values = nullptr;
    int record_base = 0;  // the symbol whose field is being referenced
};

}  // namespace qx::lang
