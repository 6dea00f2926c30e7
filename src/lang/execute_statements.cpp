// The statements: assignment by the variable's type, the store assignment "::=" through the
// markup preprocessor, and the control statements, which run their marked children themselves.
#include <cstring>
#include <limits>
#include <vector>

#include "lang/error_report.h"
#include "lang/execute_handlers.h"
#include "lang/executor.h"
#include "lang/interpreter.h"
#include "lang/values.h"
#include "mathtext/codes.h"

namespace qx::lang {

// AssignStmt -> Var ":=" Exp
void execute_assign(Interpreter& in, Node& node) {
    Node& target = *node.left;
    const Node& source = *node.right;
    switch (target.type) {
        case kTypeInteger:
        case kTypeBoolean: store_integer(target.value, integer_of(source)); break;
        case kTypeReal: store_real(target.value, number_of(source)); break;
        case kTypeString: assign_text(in, target.value, text_of(source), node.line); break;
        case kTypeChar: target.value[0] = char_of(source); break;
        case kTypeCharSet: std::memmove(target.value, source.value, kCharSetBytes); break;
        case kTypeIntSet: std::memmove(target.value, source.value, kIntSetBytes); break;
        default: break;
    }
}

// AssignStmt -> Var "::=" Exp: the text passes through the markup preprocessor in a work area
// of its own before it is stored.
void execute_store_assign(Interpreter& in, Node& node) {
    std::string_view text = text_of(*node.right);
    if (text.size() > mathtext::max_text_codes) report_run_error(in, RunMessage::StringTooLong, node.line);
    std::vector<char> area(text.size() + 100, 0);
    std::memcpy(area.data(), text.data(), text.size());
    if (in.preprocess_markup) in.preprocess_markup(in, area, node.line);
    std::string_view rewritten(area.data(), strnlen(area.data(), area.size()));
    if (rewritten.size() > mathtext::max_text_codes) report_run_error(in, RunMessage::StringTooLong, node.line);
    assign_text(in, node.left->value, rewritten, node.line);
}

// IfStmt -> "if" Exp "then" Stmt: condition and statement are both marked.
void execute_if(Interpreter& in, Node& node) {
    run_node(in, *node.left);
    if (truth_of(*node.left)) run_node(in, *node.right);
}

// IfStmt -> "if" Exp "then" Stmt "else" Stmt: the hold node groups the condition and the
// then-statement and is never run as a whole; the else-statement is marked.
void execute_if_else(Interpreter& in, Node& node) {
    Node& hold = *node.left;
    run_node(in, *hold.left);
    run_node(in, truth_of(*hold.left) ? *hold.right : *node.right);
}

namespace {

// One pass of a loop spends one step of the run's budget; a loop that spends the last one is
// a runaway, stopped with its line instead of running for ever. The pass is also work toward
// the next reading of the processor clock. A node's line is that of the token after it, so
// the loop is named by its condition ("do" follows it on the loop's own line) or, for REPEAT,
// by the condition after "until".
inline void count_pass(Interpreter& in, const Node& condition) {
    if (--in.run.steps_left == 0) report_run_error(in, RunMessage::StepBudget, condition.line);
    if (in.run.spend(1)) check_time_budget(in, condition.line);
}

}  // namespace

// WhileStmt -> "while" Exp "do" Stmt
void execute_while(Interpreter& in, Node& node) {
    Node& condition = *node.left;
    for (run_node(in, condition); truth_of(condition); run_node(in, condition)) {
        count_pass(in, condition);
        run_node(in, *node.right);
    }
}

// RepeatStmt -> "repeat" StmtList "until" Exp
void execute_repeat(Interpreter& in, Node& node) {
    Node& condition = *node.right;
    do {
        count_pass(in, condition);
        run_node(in, *node.left);
        run_node(in, condition);
    } while (!truth_of(condition));
}

namespace {

// FOR: the hold node, run once, evaluates the start value (through its pair) and the final
// value. The loop variable is read back before each test, so assignments to it in the body
// take effect. The loop ends after the pass with the variable at the last 16-bit value in its
// direction instead of wrapping round for ever; the variable then holds the wrapped successor,
// as after any completed loop it holds final value + 1 (or - 1).
void execute_for(Interpreter& in, Node& node, int step) {
    Node& hold = *node.left;
    run_node(in, hold);
    uint8_t* variable = hold.left->left->value;
    int16_t final_value = integer_of(*hold.right);
    store_integer(variable, integer_of(*hold.left->right));
    const int16_t last = step > 0 ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int16_t>::min();
    for (;;) {
        int16_t current = load_integer(variable);
        if (step > 0 ? current > final_value : current < final_value) return;
        count_pass(in, *hold.right);
        run_node(in, *node.right);
        current = load_integer(variable);
        store_integer(variable, static_cast<int16_t>(static_cast<uint16_t>(current) + static_cast<uint16_t>(step)));
        if (current == last) return;
    }
}

}  // namespace

void execute_for_to(Interpreter& in, Node& node) { execute_for(in, node, 1); }
void execute_for_downto(Interpreter& in, Node& node) { execute_for(in, node, -1); }

// CaseStmt: the selector has been evaluated; its value picks the statement from the node's
// table. A selector outside 0..255 has no label and takes the ELSE part (the right child, kept
// marked for this), which is the empty statement when the CASE has no ELSE.
void execute_case(Interpreter& in, Node& node) {
    int16_t selector = integer_of(*node.left);
    Node* statement = selector >= 0 && selector < 256 ? (*node.cases)[static_cast<std::size_t>(selector)] : node.right;
    if (statement != nullptr) run_node(in, *statement);
}

}  // namespace qx::lang
