// The non-numeric operators: concatenation of texts and chars, union and intersection of
// sets (and a set with one member added), and array elements with their bound check.
#include <cstring>

#include "lang/error_report.h"
#include "lang/execute_handlers.h"
#include "lang/executor.h"
#include "lang/interpreter.h"
#include "lang/values.h"

namespace qx::lang {

namespace {

bool is_set(const Node& n) { return n.type == kTypeCharSet || n.type == kTypeIntSet; }

int set_members(int16_t type) { return type == kTypeCharSet ? kCharSetMembers : kIntSetMembers; }
int set_bytes(int16_t type) { return type == kTypeCharSet ? kCharSetBytes : kIntSetBytes; }

// The flag index of a single member added to a set, or -1 for an integer with no flag.
int member_index(const Node& member) {
    if (member.type == kTypeChar) return char_of(member);
    int value = integer_of(member);
    return value >= kIntSetLow && value <= kIntSetHigh ? value - kIntSetLow : -1;
}

int element_size(int16_t type) {
    switch (type) {
        case kTypeInteger: return 2;
        case kTypeReal: return 8;
        case kTypeString: return kStringBytes;
        default: return 1;
    }
}

}  // namespace

// Texts are joined in the scratch buffer and stored as a string result; two chars make a
// two-character text in the node's own three bytes.
void concatenate(Interpreter& in, Node& node) {
    const Node& a = *node.left;
    const Node& b = *node.right;
    if (a.type == kTypeChar && b.type == kTypeChar) {
        node.value[0] = char_of(a);
        node.value[1] = char_of(b);
        node.value[2] = 0;
        return;
    }
    std::string_view first = text_of(a), second = text_of(b);
    // A result this long is refused by store_string; checking first keeps it off the buffer.
    if (first.size() + second.size() >= RunState::kScratchBytes)
        report_run_error(in, RunMessage::StringTooLong, node.line);
    char* scratch = in.run.scratch.data();
    std::memmove(scratch, first.data(), first.size());
    std::memmove(scratch + first.size(), second.data(), second.size());
    store_string(in, node, std::string_view(scratch, first.size() + second.size()));
}

// "+" of two sets, or of a set and one member (either order). An integer outside -100..100
// has no flag and adds nothing.
void unite_sets(Interpreter&, Node& node) {
    const Node& a = *node.left;
    const Node& b = *node.right;
    if (is_set(a) && is_set(b)) {
        for (int i = 0; i < set_members(node.type); ++i)
            store_flag(node.value, i, load_flag(a.value, i) || load_flag(b.value, i));
        return;
    }
    const Node& set = is_set(a) ? a : b;
    const Node& member = is_set(a) ? b : a;
    std::memmove(node.value, set.value, static_cast<std::size_t>(set_bytes(node.type)));
    int index = member_index(member);
    if (index >= 0) store_flag(node.value, index, true);
}

void intersect_sets(Interpreter&, Node& node) {
    for (int i = 0; i < set_members(node.type); ++i)
        store_flag(node.value, i, load_flag(node.left->value, i) && load_flag(node.right->value, i));
}

// IndexVar: points the node at the element its subscripts name, after checking each subscript
// against its dimension's bounds.
void execute_array_element(Interpreter& in, Node& node) {
    const ArrayDescriptor& array = *node.left->array;
    const int dimensions = array.last_dimension + 1;
    // The subscripts are one expression or a left-deep chain of pairs, the last one rightmost.
    int32_t subscripts[3] = {0, 0, 0};
    const Node* list = node.right;
    for (int d = dimensions - 1; d >= 0; --d) {
        const Node* subscript = list->kind == kNodePair ? list->right : list;
        subscripts[d] = integer_of(*subscript);
        if (list->kind == kNodePair) list = list->left;
    }
    const int16_t lows[3] = {array.low1, array.low2, array.low3};
    const int16_t highs[3] = {array.high1, array.high2, array.high3};
    for (int d = 0; d < dimensions; ++d)
        if (subscripts[d] < lows[d] || subscripts[d] > highs[d])
            report_run_error(in, RunMessage::ArrayIndexRange, node.line);
    int32_t position = subscripts[0] - lows[0];
    if (dimensions > 1) position += (subscripts[1] - lows[1]) * array.span1;
    if (dimensions > 2) position += (subscripts[2] - lows[2]) * array.span12;
    node.value = array.data + static_cast<std::size_t>(position) * static_cast<std::size_t>(element_size(array.element_type));
}

}  // namespace qx::lang
