// The interpreter context: all process-wide state of the algorithm language (scanner, keyword
// table, symbol table, pools, work areas, tracked heap, the bound store, the program, the
// executor's run state and the table of built-in handlers), owned by one object and passed by
// reference to every stage.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lang/builtin_table.h"
#include "lang/char_classes.h"
#include "lang/compiler_work.h"
#include "lang/keyword_table.h"
#include "lang/program_tree.h"
#include "lang/run_state.h"
#include "lang/scanner.h"
#include "lang/symbol_table.h"
#include "lang/tracked_heap.h"
#include "lang/variable_store.h"
#include "platform/random.h"

namespace qx::lang {

// Seconds since 1970; the binding seeds the random generator from it.
using ClockFunction = std::function<int64_t()>;

class Interpreter;

// Rewrites the markup of a store assignment ("::=") into math text in place. `area` holds the
// text, zero-terminated, with at least 100 spare zero bytes behind it; `line` is the source
// line of the assignment, for the preprocessor's own messages.
using MarkupPreprocessor = std::function<void(Interpreter& interpreter, std::vector<char>& area, int line)>;

class Interpreter {
public:
    // The system clock unless another is given (the tutor passes the platform's clock).
    explicit Interpreter(ClockFunction clock = {});
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    ClockFunction clock;
    RandomGenerator random;
    // Seeds `random` from the clock's low 16 bits, as every binding of a block does.
    void seed_from_clock() { random.seed(static_cast<uint32_t>(clock()) & 0xFFFFu); }

    CharClassTable classes{};
    KeywordTable keywords;
    ScannerState scanner;
    // The name from the algorithm's heading, used by every message; it keeps its text until
    // the next heading is read.
    std::string algorithm_name;
    // The line of the text's first line in the file it came from: a problem's algorithm read
    // from a course starts at the line after its marker, so every message names the course
    // file's line. A text compiled on its own starts at line 1.
    uint16_t first_line = 1;

    VariableStore* store = nullptr;
    std::array<uint8_t, 2> true_cell{};
    std::array<uint8_t, 2> false_cell{};
    SymbolTable symbols;
    ConstantPools pools;
    CompilerWork work;
    TrackedHeap heap;

    Node* program = nullptr;

    RunState run;
    // Built-ins by code; the interpreter's own are installed at construction.
    BuiltinTable builtins;
    // The markup preprocessor behind "::="; while it is empty the text is stored unchanged.
    MarkupPreprocessor preprocess_markup;
};

}  // namespace qx::lang
