// The table of semantic actions, indexed by the action number the parse tables store, and the
// helpers every action uses.
#include "lang/semantic_actions.h"

#include <array>

#include "lang/error_report.h"
#include "lang/interpreter.h"
#include "lang/semantic_action.h"

namespace qx::lang {

namespace {

using Handler = void (*)(Interpreter&, int);

// In the order of SemanticAction.
constexpr std::array<Handler, kSemanticActionCount> kHandlers = {
    action_finish_program,      action_set_algorithm_name, action_declare_variable,
    action_set_variable_type,   action_add_array_dimension, action_index_limit,
    action_array_element_type,  action_build_node,          action_integer_constant,
    action_real_constant,       action_string_constant,     action_variable_reference,
    action_array_element,       action_index_expression,    action_record_base,
    action_record_field,        action_case_constant,       action_case_label,
    action_case_element,        action_set_element_value,   action_negate_set_element,
    action_set_element,
};

}  // namespace

void run_semantic_action(Interpreter& in, int action, int arg) {
    kHandlers.at(static_cast<std::size_t>(action))(in, arg);
}

void fail(const Interpreter& in, CompileMessage message) { report_compile_error(in, message); }

std::string_view previous_token(const Interpreter& in) { return in.scanner.previous_text(); }

int16_t literal_value(std::string_view text) {
    uint16_t value = 0;
    if (!text.empty() && text.front() == '$') {
        for (char c : text.substr(1)) {
            int digit = (c >= '0' && c <= '9') ? c - '0' : ((c | 0x20) - 'a' + 10);
            value = static_cast<uint16_t>(value * 16u + static_cast<unsigned>(digit));
        }
    } else {
        for (char c : text) value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
    }
    return static_cast<int16_t>(value);
}

int32_t literal_magnitude(std::string_view text) {
    int32_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > 32767) return 32767;
    }
    return value;
}

uint8_t* tracked_bytes(Interpreter& in, std::size_t size) {
    uint8_t* block = in.heap.bytes(size);
    if (block == nullptr) fail(in, CompileMessage::OutOfHeapPointers);
    return block;
}

Node* new_node(Interpreter& in, int16_t kind, int16_t type) {
    Node* node = in.heap.node();
    if (node == nullptr) fail(in, CompileMessage::OutOfHeapPointers);
    node->kind = kind;
    node->type = type;
    node->line = static_cast<int16_t>(in.scanner.line);
    return node;
}

uint8_t* result_storage(Interpreter& in, int16_t type) {
    switch (type) {
        case kTypeInteger:
        case kTypeBoolean:
        case kTypeChar: return tracked_bytes(in, 2);
        case kTypeReal: return tracked_bytes(in, 8);
        case kTypeCharSet: return tracked_bytes(in, kCharSetBytes);
        case kTypeIntSet: return tracked_bytes(in, kIntSetBytes);
        default: return nullptr;
    }
}

void push_node(Interpreter& in, Node* node) {
    if (in.work.nodes.size() >= CompilerWork::kNodeStackSize) fail(in, CompileMessage::NodeStackOverflow);
    in.work.nodes.push_back(node);
}

Node* pop_node(Interpreter& in) {
    if (in.work.nodes.empty()) fail(in, CompileMessage::NodeStackUnderflow);
    Node* node = in.work.nodes.back();
    in.work.nodes.pop_back();
    return node;
}

}  // namespace qx::lang
