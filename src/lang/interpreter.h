// The interpreter context: all process-wide state of the algorithm language (scanner, keyword
// table, symbol table, pools, work areas, tracked heap, the bound store and the program), owned
// by one object and passed by reference to every stage.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "lang/char_classes.h"
#include "lang/compiler_work.h"
#include "lang/keyword_table.h"
#include "lang/program_tree.h"
#include "lang/scanner.h"
#include "lang/symbol_table.h"
#include "lang/tracked_heap.h"
#include "lang/variable_store.h"
#include "platform/random.h"

namespace qx::lang {

// Seconds since 1970; the binding seeds the random generator from it.
using ClockFunction = std::function<int64_t()>;

class Interpreter {
public:
    // The system clock unless another is given (the tutor passes the platform's clock).
    explicit Interpreter(ClockFunction clock = {});
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    ClockFunction clock;
    RandomGenerator random;

    CharClassTable classes{};
    KeywordTable keywords;
    ScannerState scanner;
    // The name from the algorithm's heading, used by every message; it keeps its text until
    // the next heading is read.
    std::string algorithm_name;

    VariableStore* store = nullptr;
    std::array<uint8_t, 2> true_cell{};
    std::array<uint8_t, 2> false_cell{};
    SymbolTable symbols;
    ConstantPools pools;
    CompilerWork work;
    TrackedHeap heap;

    Node* program = nullptr;
};

}  // namespace qx::lang
