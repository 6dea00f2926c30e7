// Building and type-checking the nodes of operators: the result type of each operator for its
// operand types, or the message that refuses them.
#include "lang/build_node.h"

#include "lang/interpreter.h"
#include "lang/semantic_actions.h"

namespace qx::lang {

namespace {

bool numeric(int16_t t) { return t == kTypeInteger || t == kTypeReal; }
bool textual(int16_t t) { return t == kTypeString || t == kTypeChar; }
bool either(int16_t a, int16_t b, int16_t x, int16_t y) { return (a == x && b == y) || (a == y && b == x); }

// Result types; kTypeNone refuses the operands.
int16_t add_type(int16_t a, int16_t b) {
    if (a == kTypeInteger && b == kTypeInteger) return kTypeInteger;
    if (numeric(a) && numeric(b)) return kTypeReal;
    if (either(a, b, kTypeString, kTypeString) || either(a, b, kTypeString, kTypeChar) ||
        either(a, b, kTypeChar, kTypeChar))
        return kTypeString;
    if (either(a, b, kTypeCharSet, kTypeCharSet) || either(a, b, kTypeCharSet, kTypeChar)) return kTypeCharSet;
    if (either(a, b, kTypeIntSet, kTypeIntSet) || either(a, b, kTypeIntSet, kTypeInteger)) return kTypeIntSet;
    return kTypeNone;
}

int16_t subtract_type(int16_t a, int16_t b) {
    if (a == kTypeInteger && b == kTypeInteger) return kTypeInteger;
    return numeric(a) && numeric(b) ? kTypeReal : kTypeNone;
}

int16_t multiply_type(int16_t a, int16_t b) {
    if ((a == kTypeCharSet || a == kTypeIntSet) && a == b) return a;
    return subtract_type(a, b);
}

int16_t divide_type(int16_t a, int16_t b) { return numeric(a) && numeric(b) ? kTypeReal : kTypeNone; }

int16_t integer_type(int16_t a, int16_t b) { return a == kTypeInteger && b == kTypeInteger ? kTypeInteger : kTypeNone; }

int16_t logical_type(int16_t a, int16_t b) {
    return a == b && (a == kTypeInteger || a == kTypeBoolean) ? a : int16_t{kTypeNone};
}

int16_t equality_type(int16_t a, int16_t b) {
    if (textual(a) && textual(b)) return kTypeBoolean;
    return a == b && a != kTypeArray && a != kTypeNone ? kTypeBoolean : kTypeNone;
}

int16_t ordering_type(int16_t a, int16_t b) { return numeric(a) && numeric(b) ? kTypeBoolean : kTypeNone; }

int16_t membership_type(int16_t a, int16_t b) {
    if (textual(a) && b == kTypeCharSet) return kTypeBoolean;
    return a == kTypeInteger && b == kTypeIntSet ? kTypeBoolean : kTypeNone;
}

int16_t power_type(int16_t a, int16_t b) { return numeric(a) && numeric(b) ? kTypeReal : kTypeNone; }

struct BinaryRule {
    int16_t kind;
    int16_t (*result)(int16_t, int16_t);
    CompileMessage message;
};

constexpr BinaryRule kBinaryRules[] = {
    {kNodeAdd, add_type, CompileMessage::AddTypes},
    {kNodeSubtract, subtract_type, CompileMessage::SubtractMultiplyTypes},
    {kNodeMultiply, multiply_type, CompileMessage::SubtractMultiplyTypes},
    {kNodeDivide, divide_type, CompileMessage::DivideTypes},
    {kNodeDiv, integer_type, CompileMessage::IntegerTypesRequired},
    {kNodeMod, integer_type, CompileMessage::IntegerTypesRequired},
    {kNodeAnd, logical_type, CompileMessage::IntegerOrBooleanRequired},
    {kNodeOr, logical_type, CompileMessage::IntegerOrBooleanRequired},
    {kNodeXor, logical_type, CompileMessage::IntegerOrBooleanRequired},
    {kNodeShl, integer_type, CompileMessage::IntegerTypesRequired},
    {kNodeShr, integer_type, CompileMessage::IntegerTypesRequired},
    {kNodeEqual, equality_type, CompileMessage::CompareDifferentTypes},
    {kNodeNotEqual, equality_type, CompileMessage::CompareDifferentTypes},
    {kNodeGreaterEqual, ordering_type, CompileMessage::CompareDifferentTypes},
    {kNodeLessEqual, ordering_type, CompileMessage::CompareDifferentTypes},
    {kNodeGreater, ordering_type, CompileMessage::CompareDifferentTypes},
    {kNodeLess, ordering_type, CompileMessage::CompareDifferentTypes},
    {kNodeIn, membership_type, CompileMessage::CompareImproperTypes},
    {kNodePower, power_type, CompileMessage::PowerOperands},
};

}  // namespace

bool build_binary_operator(Interpreter& in, int kind) {
    for (const BinaryRule& rule : kBinaryRules) {
        if (rule.kind != kind) continue;
        Node* node = new_node(in, rule.kind, kTypeNone);
        node->right = pop_node(in);
        node->left = pop_node(in);
        node->type = rule.result(node->left->type, node->right->type);
        if (node->type == kTypeNone) fail(in, rule.message);
        // The sum of two chars is a two-character text, held in the node itself.
        bool two_chars = kind == kNodeAdd && node->left->type == kTypeChar && node->right->type == kTypeChar;
        node->value = two_chars ? tracked_bytes(in, 3) : result_storage(in, node->type);
        push_node(in, node);
        return true;
    }
    return false;
}

// CompFactor -> "not" Factor; CompFactor, Exponent -> "-" Factor
void build_unary_operator(Interpreter& in, int kind) {
    Node* node = new_node(in, static_cast<int16_t>(kind), kTypeNone);
    node->left = pop_node(in);
    int16_t type = node->left->type;
    if (kind == kNodeNot) {
        if (type != kTypeInteger && type != kTypeBoolean) fail(in, CompileMessage::NotOperand);
    } else if (!numeric(type)) {
        fail(in, CompileMessage::NegateOperand);
    }
    node->type = type;
    node->value = result_storage(in, type);
    push_node(in, node);
}

}  // namespace qx::lang
