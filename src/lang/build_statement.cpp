// Building and type-checking statement nodes, with the marks that tell the executor which
// children a statement runs itself.
#include "lang/build_node.h"

#include "lang/interpreter.h"
#include "lang/semantic_actions.h"

namespace qx::lang {

namespace {

Node* marked(Node* child) {
    child->kind = static_cast<int16_t>(child->kind + kRunByParent);
    return child;
}

bool assignable(int16_t target, int16_t value) {
    switch (target) {
        case kTypeInteger: return value == kTypeInteger;
        case kTypeReal: return value == kTypeInteger || value == kTypeReal;
        case kTypeString: return value == kTypeString || value == kTypeChar;
        case kTypeChar:
        case kTypeBoolean:
        case kTypeCharSet:
        case kTypeIntSet: return value == target;
        default: return false;
    }
}

// AssignStmt -> Var ":=" Exp (50) | Var "::=" Exp (63)
void build_assignment(Interpreter& in, int kind) {
    Node* node = new_node(in, static_cast<int16_t>(kind), kTypeNone);
    node->right = pop_node(in);
    node->left = pop_node(in);
    int16_t target = node->left->type, value = node->right->type;
    if (kind == kNodeAssign && !assignable(target, value)) fail(in, CompileMessage::AssignmentImpossible);
    if (kind == kNodeStoreAssign && (target != kTypeString || (value != kTypeString && value != kTypeChar)))
        fail(in, CompileMessage::StoreAssignment);
    push_node(in, node);
}

// IfStmt -> "if" Exp "then" Stmt (55) | "if" Exp "then" Stmt "else" Stmt (56)
void build_if(Interpreter& in, int kind) {
    Node* node = new_node(in, static_cast<int16_t>(kind), kTypeNone);
    Node* otherwise = kind == kNodeIfElse ? pop_node(in) : nullptr;
    Node* then = pop_node(in);
    Node* condition = pop_node(in);
    if (condition->type != kTypeBoolean) fail(in, CompileMessage::BooleanAfterIf);
    if (kind == kNodeIf) {
        node->left = marked(condition);
        node->right = marked(then);
    } else {
        Node* hold = new_node(in, kNodeHold, kTypeNone);
        hold->left = condition;
        hold->right = then;
        node->left = hold;
        node->right = marked(otherwise);
    }
    push_node(in, node);
}

// WhileStmt -> "while" Exp "do" Stmt (57); RepeatStmt -> "repeat" StmtList "until" Exp (58)
void build_loop(Interpreter& in, int kind) {
    Node* node = new_node(in, static_cast<int16_t>(kind), kTypeNone);
    node->right = pop_node(in);
    node->left = pop_node(in);
    Node* condition = kind == kNodeWhile ? node->left : node->right;
    if (condition->type != kTypeBoolean)
        fail(in, kind == kNodeWhile ? CompileMessage::BooleanAfterWhile : CompileMessage::BooleanAfterUntil);
    marked(node->left);
    marked(node->right);
    push_node(in, node);
}

// ForToStmt (59), ForDowntoStmt (60) -> "for" VarID ":=" Exp "to"/"downto" Exp "do" Stmt
void build_for(Interpreter& in, int kind) {
    Node* node = new_node(in, static_cast<int16_t>(kind), kTypeNone);
    Node* statement = pop_node(in);
    Node* final_value = pop_node(in);
    Node* start = pop_node(in);
    Node* variable = pop_node(in);
    if (variable->kind != variable_kind(kTypeInteger) || start->type != kTypeInteger ||
        final_value->type != kTypeInteger)
        fail(in, CompileMessage::ImproperFor);
    Node* pair = new_node(in, kNodePair, kTypeNone);
    pair->left = variable;
    pair->right = start;
    Node* hold = new_node(in, kNodeHold, kTypeNone);
    hold->left = pair;
    hold->right = final_value;
    node->left = hold;
    node->right = marked(statement);
    push_node(in, node);
}

// CaseStmt -> "case" Exp "of" CaseElementList "end" (61) | ... "else" StmtList "end" (62)
void build_case(Interpreter& in, int kind) {
    if (kind == kNodeCase) push_node(in, new_node(in, kNodeEmpty, kTypeNone));
    Node* otherwise = pop_node(in);
    Node* selector = pop_node(in);
    if (selector->type != kTypeInteger) fail(in, CompileMessage::CaseNeedsInteger);
    Node* node = new_node(in, static_cast<int16_t>(kind), kTypeNone);
    node->left = selector;
    // The ELSE part also stays reachable as the marked right child, for selectors outside
    // 0..255, which have no entry in the table.
    node->right = marked(otherwise);
    node->cases = in.heap.case_table();
    if (node->cases == nullptr) fail(in, CompileMessage::OutOfHeapPointers);
    CompilerWork& w = in.work;
    for (std::size_t label = 0; label < w.case_table.size(); ++label) {
        (*node->cases)[label] = w.case_table[label] ? w.case_table[label] : otherwise;
        w.case_table[label] = nullptr;
    }
    in.scanner.case_seen = false;
    push_node(in, node);
}

}  // namespace

bool build_statement(Interpreter& in, int kind) {
    switch (kind) {
        case kNodeAssign:
        case kNodeStoreAssign: build_assignment(in, kind); return true;
        case kNodeEmpty: push_node(in, new_node(in, kNodeEmpty, kTypeNone)); return true;  // SimpleStmt -> (empty)
        case kNodeIf:
        case kNodeIfElse: build_if(in, kind); return true;
        case kNodeWhile:
        case kNodeRepeat: build_loop(in, kind); return true;
        case kNodeForTo:
        case kNodeForDownto: build_for(in, kind); return true;
        case kNodeCase:
        case kNodeCaseElse: build_case(in, kind); return true;
        default: return false;
    }
}

}  // namespace qx::lang
