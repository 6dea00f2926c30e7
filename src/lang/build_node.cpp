// The "build node" action: dispatches on the node kind the production names.
#include "lang/build_node.h"

#include "lang/interpreter.h"
#include "lang/semantic_actions.h"

namespace qx::lang {

void action_build_node(Interpreter& in, int kind) {
    switch (kind) {
        case kNodePair: {  // StmtList -> StmtList ";" Stmt; ActualParList -> ActualParList "," Exp
            Node* pair = new_node(in, kNodePair, kTypeNone);
            pair->right = pop_node(in);
            pair->left = pop_node(in);
            push_node(in, pair);
            return;
        }
        case kNodeCharSet:  // CharSet -> "[" CharSetElementList "]"
        case kNodeIntSet:   // IntSet -> "[" IntSetElementList "]"
            push_node(in, build_set_constructor(in, static_cast<int16_t>(kind)));
            return;
        case kNodeNot:     // CompFactor -> "not" Factor
        case kNodeNegate:  // CompFactor -> "-" Factor; Exponent -> "-" NumFactor
            build_unary_operator(in, kind);
            return;
        case kNodeCallWithArguments:  // FuncStmt, ProcStmt -> Id "(" ActualParList ")"
        case kNodeCallBare:           // FuncStmt, ProcStmt -> Id
            build_call(in, kind == kNodeCallWithArguments);
            return;
        case kNodeStrWidthDecimals:  // PrintProc -> "str" "(" Exp ":" w ":" d "," Var ")"
        case kNodeStrWidth:          // PrintProc -> "str" "(" Exp ":" w "," Var ")"
        case kNodeStr:               // PrintProc -> "str" "(" Exp "," Var ")"
            build_str(in, kind);
            return;
        default: break;
    }
    // ProcId, FuncId -> a built-in name: its code waits for the call.
    if (kind >= 100) {
        in.work.pending_codes.push_back(static_cast<int16_t>(kind));
        return;
    }
    // Exp, SimpleExp, Term, CompFactor -> operand operator operand
    if (build_binary_operator(in, kind)) return;
    build_statement(in, kind);
}

}  // namespace qx::lang
