// The executor's walk: run_node and its dispatch table of node kinds; run_program, which
// keeps the run depth and releases the string results when the outermost run returns.
#include "lang/executor.h"

#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "lang/error_report.h"
#include "lang/execute_handlers.h"
#include "lang/interpreter.h"
#include "lang/lang.h"
#include "lang/values.h"
#include "mathtext/codes.h"
#include "platform/processor_clock.h"

namespace qx::lang {

namespace {

using NodeHandler = void (*)(Interpreter&, Node&);

constexpr int kDispatchSize = BuiltinTable::kLastCode + 1;

void execute_nothing(Interpreter&, Node&) {}

// The dispatch table has every entry filled, so the walk calls without testing the entry;
// `acts` tells the walk which kinds have an operation of their own.
struct DispatchTable {
    std::array<NodeHandler, kDispatchSize> run{};
    std::array<bool, kDispatchSize> acts{};

    constexpr DispatchTable() {
        for (NodeHandler& handler : run) handler = execute_nothing;
    }
    constexpr void add(int kind, NodeHandler handler) {
        run[static_cast<std::size_t>(kind)] = handler;
        acts[static_cast<std::size_t>(kind)] = true;
    }
};

// Kinds without an entry (pairs, constants, variable references, the empty statement, hold
// nodes run unmarked) do nothing of their own: their storage already holds their value.
constexpr DispatchTable make_dispatch() {
    DispatchTable table;
    table.add(kNodeAdd, execute_add);
    table.add(kNodeSubtract, execute_subtract);
    table.add(kNodeMultiply, execute_multiply);
    table.add(kNodeDivide, execute_divide);
    table.add(kNodeDiv, execute_div);
    table.add(kNodeMod, execute_mod);
    table.add(kNodeAnd, execute_and);
    table.add(kNodeNot, execute_not);
    table.add(kNodeOr, execute_or);
    table.add(kNodeXor, execute_xor);
    table.add(kNodeShl, execute_shl);
    table.add(kNodeShr, execute_shr);
    table.add(kNodeEqual, execute_equal);
    table.add(kNodeNotEqual, execute_not_equal);
    table.add(kNodeGreaterEqual, execute_greater_equal);
    table.add(kNodeLessEqual, execute_less_equal);
    table.add(kNodeGreater, execute_greater);
    table.add(kNodeLess, execute_less);
    table.add(kNodeIn, execute_in);
    table.add(kNodeNegate, execute_negate);
    table.add(kNodePower, execute_power);
    table.add(kNodeAssign, execute_assign);
    table.add(kNodeArrayElement, execute_array_element);
    table.add(kNodeIf, execute_if);
    table.add(kNodeIfElse, execute_if_else);
    table.add(kNodeWhile, execute_while);
    table.add(kNodeRepeat, execute_repeat);
    table.add(kNodeForTo, execute_for_to);
    table.add(kNodeForDownto, execute_for_downto);
    table.add(kNodeCase, execute_case);
    table.add(kNodeCaseElse, execute_case);
    table.add(kNodeStoreAssign, execute_store_assign);
    for (int code = BuiltinTable::kFirstCode; code <= BuiltinTable::kLastCode; ++code) table.add(code, execute_builtin);
    return table;
}

constexpr DispatchTable kDispatch = make_dispatch();

// Counts the active runs; the last one out releases the run's string results, also when a
// run-time error unwinds the run. It is kept by each run as a whole, not by every node, so
// that the walk itself does no bookkeeping.
class RunDepth {
public:
    explicit RunDepth(RunState& run) : run_(run) { ++run_.depth; }
    ~RunDepth() {
        if (--run_.depth == 0) run_.release_string_results();
    }
    RunDepth(const RunDepth&) = delete;
    RunDepth& operator=(const RunDepth&) = delete;

private:
    RunState& run_;
};

// A child the walk runs itself: present, not marked for its parent to run, and with something
// to do. Constants and variable references, the most common nodes by far, have nothing, and
// skipping the call for them is most of what keeps a loop fast. The verdict is kept in the
// node, so a loop works it out once per node rather than once per pass.
uint8_t walk_verdict(const Node& child) {
    if (child.kind >= kRunByParent) return kWalkSkip;
    if (child.left != nullptr || child.right != nullptr) return kWalkRun;
    const auto kind = static_cast<uint16_t>(child.kind);
    return kind < kDispatchSize && kDispatch.acts[kind] ? kWalkRun : kWalkSkip;
}

inline bool walked(Node* child) {
    if (child == nullptr) return false;
    if (child->walk == kWalkUnknown) child->walk = walk_verdict(*child);
    return child->walk == kWalkRun;
}

}  // namespace

void run_node(Interpreter& in, Node& node) {
    if (walked(node.left)) run_node(in, *node.left);
    if (walked(node.right)) run_node(in, *node.right);
    // Kinds come from the compiler's own tables; the one unsigned test keeps a damaged tree
    // from indexing past the table.
    const auto kind = static_cast<uint16_t>(unmarked_kind(node));
    if (kind < kDispatchSize) kDispatch.run[kind](in, node);
}

void store_string(Interpreter& in, Node& node, std::string_view text) {
    if (text.size() >= mathtext::max_text_codes) report_run_error(in, RunMessage::StringTooLong, node.line);
    auto block = std::make_unique<char[]>(text.size() + 1);
    if (!text.empty()) std::memcpy(block.get(), text.data(), text.size());
    block[text.size()] = 0;
    node.value = reinterpret_cast<uint8_t*>(block.get());
    in.run.string_results.push_back(std::move(block));
    if (in.run.string_results.size() > RunState::kMaxStringResults) report_alone("Too many stores.");
}

void assign_text(const Interpreter& in, uint8_t* target, std::string_view text, int line) {
    if (text.size() > mathtext::max_text_codes) report_run_error(in, RunMessage::StringTooLong, line);
    // The source may lie inside the target (s := s). An empty text may have no characters at
    // all (a null data pointer), and then there is nothing to move.
    if (!text.empty()) std::memmove(target, text.data(), text.size());
    target[text.size()] = 0;
}

CallArguments arguments_of(Node& call) {
    CallArguments arguments;
    // Walk down the chain to count, then fill from the right.
    int count = 0;
    for (Node* list = call.left; list != nullptr; list = list->kind == kNodePair ? list->left : nullptr) ++count;
    arguments.count = count < CallArguments::kMax ? count : CallArguments::kMax;
    Node* list = call.left;
    for (int index = count - 1; index >= 0; --index) {
        Node* argument = list->kind == kNodePair ? list->right : list;
        if (index < CallArguments::kMax) arguments.items[static_cast<std::size_t>(index)] = argument;
        if (list->kind == kNodePair) list = list->left;
    }
    return arguments;
}

void check_time_budget(Interpreter& in, int line) {
    in.run.work_until_reading = RunState::kWorkPerClockReading;
    if (platform::processor_seconds() > in.run.deadline) report_run_error(in, RunMessage::TimeBudget, line);
}

void run_program(Interpreter& in) {
    if (in.program == nullptr) throw std::logic_error("run_program: no algorithm is compiled");
    // String results and the work areas of "::=" come from the heap; running out of it ends
    // the program with its own message.
    in.run.start_budgets(platform::processor_seconds());
    if (in.run.depth == 0) {
        in.run.wrapped_results = 0;
        in.run.first_wrap_line = 0;
    }
    try {
        RunDepth depth(in.run);
        run_node(in, *in.program);
    } catch (const std::bad_alloc&) {
        report_alone("Out of memory.");
    }
}

}  // namespace qx::lang
