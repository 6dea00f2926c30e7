// Calls of built-in routines: the node of a call, its result type by code range, the argument
// check of each built-in, and the three forms of str.
#include <vector>

#include "lang/build_node.h"
#include "lang/builtin_table.h"
#include "lang/interpreter.h"
#include "lang/semantic_actions.h"

namespace qx::lang {

namespace {

// What one argument must be:
//   i integer    r real        n integer or real   s string        c char
//   x string or char           b boolean           C set of char   I set of integer
//   S string variable (or string array element), written by the routine
//   V integer variable or valuetype field          R real variable or paramtype field
//   N integer or real variable                     L integer literal
//   A, Q, T array variable of integers, reals, strings
//   M the valuetype variable
struct Signature {
    int16_t code;
    const char* arguments;  // nullptr: takes none
};

constexpr Signature kSignatures[] = {
    {100, "ii"},   {101, "c"},    {102, "ii"},   {103, "n"},    {104, "I"},    {105, "sci"},
    {106, "sci"},  {107, "s"},    {108, "xs"},   {109, "n"},    {120, "rr"},   {121, "TTLL"},
    {122, "QQLL"}, {123, "AALL"}, {124, "ss"},   {125, "ss"},   {126, "ss"},   {127, "ss"},
    {128, "ss"},   {129, "s"},    {130, "ss"},   {131, "ss"},   {132, "ss"},   {133, "ss"},
    {134, "ss"},   {140, "n"},    {141, "n"},    {143, "n"},    {144, "n"},    {145, "n"},
    {146, "n"},    {147, "ssbb"}, {148, "n"},    {149, nullptr}, {150, "n"},   {152, "n"},
    {153, nullptr}, {154, "n"},   {155, "n"},    {160, "n"},    {161, "n"},    {170, "ici"},
    {171, "i"},    {172, "xCM"},  {173, "s"},    {174, "r"},    {175, "i"},    {176, "sii"},
    {177, nullptr}, {190, "i"},   {200, "Ai"},   {201, "xxS"},  {202, "S"},    {203, "S"},
    {204, "S"},    {205, "Sii"},  {206, "xSi"},  {208, "sNV"},  {211, nullptr}, {213, "SVVR"},
    {214, "s"},    {215, "s"},    {216, "s"},    {217, "s"},    {218, "s"},    {219, "s"},
    {220, "ss"},   {221, "ss"},   {222, "ssn"},  {223, "xc"},
};

constexpr int16_t kSeparate = 212;

const Signature* signature_of(int16_t code) {
    for (const Signature& signature : kSignatures)
        if (signature.code == code) return &signature;
    return nullptr;
}

bool variable_of(const Node* n, int16_t type) { return n->kind == kNodeVariable + type; }

bool string_variable(const Node* n) {
    return variable_of(n, kTypeString) || (n->kind == kNodeArrayElement && n->type == kTypeString);
}

bool array_of(const Node* n, int16_t element) {
    return variable_of(n, kTypeArray) && n->array != nullptr && n->array->element_type == element;
}

bool accepts(const Interpreter& in, char want, const Node* n) {
    int16_t t = n->type;
    switch (want) {
        case 'i': return t == kTypeInteger;
        case 'r': return t == kTypeReal;
        case 'n': return t == kTypeInteger || t == kTypeReal;
        case 's': return t == kTypeString;
        case 'c': return t == kTypeChar;
        case 'x': return t == kTypeString || t == kTypeChar;
        case 'b': return t == kTypeBoolean;
        case 'C': return t == kTypeCharSet;
        case 'I': return t == kTypeIntSet;
        case 'S': return string_variable(n);
        case 'V': return variable_of(n, kTypeInteger);
        case 'R': return variable_of(n, kTypeReal);
        case 'N': return variable_of(n, kTypeInteger) || variable_of(n, kTypeReal);
        case 'L': return n->kind == kNodeIntConst;
        case 'A': return array_of(n, kTypeInteger);
        case 'Q': return array_of(n, kTypeReal);
        case 'T': return array_of(n, kTypeString);
        case 'M': {
            // The routine reads all 26 integers, so it must be the valuetype variable itself.
            int index = in.work.valuetype_index;
            return index != 0 && variable_of(n, kTypeInteger) &&
                   n->value == in.symbols[static_cast<std::size_t>(index)].storage;
        }
        default: return false;
    }
}

// The arguments of a left-deep chain of pairs, in order.
std::vector<const Node*> argument_list(const Node* list) {
    std::vector<const Node*> arguments;
    while (list->kind == kNodePair) {
        arguments.insert(arguments.begin(), list->right);
        list = list->left;
    }
    arguments.insert(arguments.begin(), list);
    return arguments;
}

int16_t result_type(int16_t code, const Node* argument) {
    if (code < 120) return kTypeInteger;
    if (code < 140) return kTypeBoolean;
    if (code < 160) return kTypeReal;
    if (code < 170) return argument && argument->type == kTypeInteger ? kTypeInteger : kTypeReal;
    if (code < 190) return kTypeString;
    if (code < 200) return kTypeChar;
    if (code == BuiltinTable::kExpectCode) return kTypeNone;
    if (code >= BuiltinTable::kFirstLateBooleanCode) return kTypeBoolean;
    return kTypeNone;
}

}  // namespace

void check_builtin_arguments(Interpreter& in, Node* call) {
    std::vector<const Node*> arguments = argument_list(call->left);
    if (call->kind == kSeparate) {
        for (std::size_t i = 0; i < arguments.size(); ++i)
            if (i == 0 ? arguments[i]->type != kTypeString : !string_variable(arguments[i]))
                fail(in, CompileMessage::WrongArgumentType);
        return;
    }
    const Signature* signature = signature_of(call->kind);
    if (signature == nullptr || signature->arguments == nullptr) fail(in, CompileMessage::MissingTypeInCheckargs);
    std::string_view wanted = signature->arguments;
    if (arguments.size() != wanted.size()) fail(in, CompileMessage::WrongArgumentType);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (!accepts(in, wanted[i], arguments[i])) fail(in, CompileMessage::WrongArgumentType);
}

// FuncStmt, ProcStmt -> FuncId/ProcId ["(" ActualParList ")"]
void build_call(Interpreter& in, bool with_arguments) {
    std::vector<int16_t>& codes = in.work.pending_codes;
    if (codes.empty()) fail(in, CompileMessage::NodeStackUnderflow);
    int16_t code = codes.back();
    codes.pop_back();
    Node* node = new_node(in, code, kTypeNone);
    if (with_arguments) {
        node->left = pop_node(in);
        check_builtin_arguments(in, node);
    }
    // Of abs and sqr, the type follows the (first) argument; a bare call counts as real.
    const Node* first = with_arguments ? argument_list(node->left).front() : nullptr;
    node->type = result_type(code, first);
    node->value = result_storage(in, node->type);
    push_node(in, node);
}

// PrintProc -> "str" "(" Exp [":" PrintWidth [":" DecimalWidth]] "," Var ")"
void build_str(Interpreter& in, int kind) {
    Node* node = new_node(in, static_cast<int16_t>(kind), kTypeNone);
    node->right = pop_node(in);
    Node* decimals = kind == kNodeStrWidthDecimals ? pop_node(in) : nullptr;
    Node* width = kind != kNodeStr ? pop_node(in) : nullptr;
    Node* value = pop_node(in);
    if (kind == kNodeStrWidthDecimals && value->type != kTypeReal) fail(in, CompileMessage::StrDecimalNeedsReal);
    if (!string_variable(node->right)) fail(in, CompileMessage::StrNeedsStringVariable);
    Node* left = value;
    if (width != nullptr) {
        left = new_node(in, kNodePair, kTypeNone);
        left->left = value;
        left->right = width;
    }
    if (decimals != nullptr) {
        Node* outer = new_node(in, kNodePair, kTypeNone);
        outer->left = left;
        outer->right = decimals;
        left = outer;
    }
    node->left = left;
    push_node(in, node);
}

}  // namespace qx::lang
