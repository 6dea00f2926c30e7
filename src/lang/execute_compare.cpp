// Comparisons and "in": each gives the boolean 1 or 0.
#include "lang/execute_handlers.h"
#include "lang/interpreter.h"
#include "lang/values.h"

namespace qx::lang {

namespace {

bool textual(const Node& n) { return n.type == kTypeString || n.type == kTypeChar; }

// Sets of char are compared on the codes 0 to 127 only.
constexpr int kComparedCharCodes = 128;

bool same_flags(const Node& a, const Node& b, int count) {
    for (int i = 0; i < count; ++i)
        if (load_flag(a.value, i) != load_flag(b.value, i)) return false;
    return true;
}

// "=": texts byte for byte (a char is a text of one character), numbers and booleans by value.
bool equal(const Node& a, const Node& b) {
    if (textual(a)) return text_of(a) == text_of(b);
    switch (a.type) {
        case kTypeReal: return real_of(a) == real_of(b);
        case kTypeCharSet: return same_flags(a, b, kComparedCharCodes);
        case kTypeIntSet: return same_flags(a, b, kIntSetMembers);
        default: return integer_of(a) == integer_of(b);
    }
}

// Ordering: an integer compared with a real is taken as a real. Returns -1, 0 or 1.
int order(const Node& a, const Node& b) {
    if (a.type == kTypeInteger && b.type == kTypeInteger) {
        int16_t x = integer_of(a), y = integer_of(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    double x = number_of(a), y = number_of(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// Both false when a real is not a number, as its comparisons are.
bool unordered(const Node& a, const Node& b) {
    double x = number_of(a), y = number_of(b);
    return x != x || y != y;
}

}  // namespace

void execute_equal(Interpreter&, Node& node) { set_truth(node, equal(*node.left, *node.right)); }
void execute_not_equal(Interpreter&, Node& node) { set_truth(node, !equal(*node.left, *node.right)); }

void execute_greater_equal(Interpreter&, Node& node) {
    set_truth(node, !unordered(*node.left, *node.right) && order(*node.left, *node.right) >= 0);
}
void execute_less_equal(Interpreter&, Node& node) {
    set_truth(node, !unordered(*node.left, *node.right) && order(*node.left, *node.right) <= 0);
}
void execute_greater(Interpreter&, Node& node) { set_truth(node, order(*node.left, *node.right) > 0); }
void execute_less(Interpreter&, Node& node) { set_truth(node, order(*node.left, *node.right) < 0); }

// A char, or the first character of a string (the terminator for an empty one), in a set of
// char; an integer in a set of integer, never when outside -100..100.
void execute_in(Interpreter&, Node& node) {
    const Node& member = *node.left;
    const Node& set = *node.right;
    if (member.type == kTypeInteger) {
        int value = integer_of(member);
        bool inside = value >= kIntSetLow && value <= kIntSetHigh;
        set_truth(node, inside && load_flag(set.value, value - kIntSetLow));
        return;
    }
    set_truth(node, load_flag(set.value, member.value[0]));
}

}  // namespace qx::lang
