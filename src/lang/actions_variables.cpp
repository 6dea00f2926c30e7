// Semantic actions of variable references: plain variables, array elements (and characters of
// string variables), and the fields of the valuetype and paramtype variables.
#include "lang/interpreter.h"
#include "lang/semantic_actions.h"

namespace qx::lang {

namespace {

// A string variable indexed as an array of its kStringBytes characters, from 0.
ArrayDescriptor* string_descriptor(Interpreter& in, uint8_t* data) {
    ArrayDescriptor* descriptor = in.heap.descriptor();
    if (descriptor == nullptr) fail(in, CompileMessage::OutOfHeapPointers);
    descriptor->element_type = kTypeChar;
    descriptor->data = data;
    descriptor->last_dimension = 0;
    descriptor->low1 = 0;
    descriptor->high1 = kStringBytes - 1;
    descriptor->span1 = kStringBytes;
    descriptor->size = kStringBytes;
    return descriptor;
}

// Every subscript (the leaves of the pair-list) must be an integer.
bool integer_subscripts(const Node* subscripts) {
    while (subscripts->kind == kNodePair) {
        if (subscripts->right->type != kTypeInteger) return false;
        subscripts = subscripts->left;
    }
    return subscripts->type == kTypeInteger;
}

}  // namespace

// VarID, IndexVarID -> "<identifier>"
void action_variable_reference(Interpreter& in, int) {
    int index = in.symbols.find(previous_token(in));
    if (index < 0) fail(in, CompileMessage::UndefinedIdentifier);
    const Symbol& symbol = in.symbols[static_cast<std::size_t>(index)];
    Node* node = new_node(in, variable_kind(symbol.type), symbol.type);
    node->value = symbol.storage;
    node->array = symbol.array;
    push_node(in, node);
}

// ExpList -> Exp (1) | ExpList "," Exp (2)
void action_index_expression(Interpreter& in, int arg) {
    std::vector<int16_t>& counts = in.work.index_counts;
    if (arg == 1 || counts.empty()) {
        counts.push_back(0);
        return;
    }
    ++counts.back();
    Node* pair = new_node(in, kNodePair, kTypeNone);
    pair->right = pop_node(in);
    pair->left = pop_node(in);
    push_node(in, pair);
}

// IndexVar -> IndexVarID "[" ExpList "]"
void action_array_element(Interpreter& in, int) {
    Node* node = new_node(in, kNodeArrayElement, kTypeNone);
    node->right = pop_node(in);
    node->left = pop_node(in);
    int16_t count = 0;
    if (!in.work.index_counts.empty()) {
        count = in.work.index_counts.back();
        in.work.index_counts.pop_back();
    }
    Node* variable = node->left;
    if (variable->kind == variable_kind(kTypeString)) {
        variable->array = string_descriptor(in, variable->value);
        if (count != 0) fail(in, CompileMessage::WrongIndexCount);
    } else if (variable->kind != variable_kind(kTypeArray) || variable->array == nullptr) {
        fail(in, CompileMessage::IllegalArrayType);
    } else if (count != variable->array->last_dimension) {
        fail(in, CompileMessage::WrongIndexCount);
    }
    // The executor reads each subscript as a 16-bit integer.
    if (!integer_subscripts(node->right)) fail(in, CompileMessage::IntegerTypesRequired);
    node->type = variable->array->element_type;
    push_node(in, node);
}

// RecordBaseVarId -> "<identifier>"
void action_record_base(Interpreter& in, int) {
    int index = in.symbols.find(previous_token(in));
    CompilerWork& w = in.work;
    if (index <= 0 || (index != w.valuetype_index && index != w.paramtype_index))
        fail(in, CompileMessage::UnknownRecordBase);
    w.record_base = index;
}

// RecordFieldVar -> "<identifier>"
void action_record_field(Interpreter& in, int) {
    std::string_view field = previous_token(in);
    if (field.size() != 1 || field[0] < 'a' || field[0] > 'z') fail(in, CompileMessage::OnlyLettersAllowed);
    int letter = field[0] - 'a';
    const Symbol& base = in.symbols[static_cast<std::size_t>(in.work.record_base)];
    bool parameters = in.work.record_base == in.work.paramtype_index;
    Node* node = new_node(in, variable_kind(base.type), base.type);
    node->value = base.storage + (parameters ? 8 : 2) * letter;
    push_node(in, node);
}

}  // namespace qx::lang
