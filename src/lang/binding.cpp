// Binding a VariableStore: the reset of the whole interpreter before each compilation and the
// 28 predeclared variables.
#include "lang/lang.h"

namespace qx::lang {

namespace {

void reset_work_areas(Interpreter& in) {
    in.pools.string_bytes = 0;
    in.pools.string_count = 0;
    in.pools.integer_count = 0;
    in.pools.real_count = 0;
    in.work = CompilerWork{};
    in.run.reset();
    in.scanner.case_seen = false;
}

void enter_predeclared_variables(Interpreter& in, VariableStore& store) {
    in.symbols.clear();
    for (const StoreVariable& variable : kStoreVariables)
        in.symbols.add(variable.name, variable.type, store.bytes.data() + variable.offset);
    in.symbols.add("true", kTypeBoolean, in.true_cell.data());
    in.symbols.add("false", kTypeBoolean, in.false_cell.data());
}

}  // namespace

void bind_variable_store(Interpreter& in, VariableStore& store) {
    free_algorithm(in);
    in.seed_from_clock();
    reset_work_areas(in);
    in.true_cell = {1, 0};
    in.false_cell = {0, 0};
    in.store = &store;
    enter_predeclared_variables(in, store);
}

void free_algorithm(Interpreter& in) {
    in.heap.free_all();
    in.work.nodes.clear();
    in.program = nullptr;
}

}  // namespace qx::lang
