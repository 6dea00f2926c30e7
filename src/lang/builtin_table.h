// The table of built-in handlers, indexed by built-in code (100..223). The interpreter fills
// the entries whose work it does itself; the routines of other subsystems (formula texts,
// expression evaluation, equivalence tests, problem ejection) are registered into their
// entries by whoever provides them. A code without a handler compiles and is checked as usual
// and ends the run with "The built-in NAME is not available yet." when it is called.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "lang/program_tree.h"

namespace qx::lang {

class Interpreter;

// Runs one call. The arguments have been evaluated; the handler writes the call's result into
// `call.value` (or, for a string result, stores it with store_string) or changes the argument
// variables.
using BuiltinHandler = std::function<void(Interpreter& interpreter, Node& call)>;

class BuiltinTable {
public:
    static constexpr int kFirstCode = 100;
    // The boolean functions added after the procedures (the form tests, sameantideriv,
    // samelist, samenumber) take the codes from here to the answer test's.
    static constexpr int kFirstLateBooleanCode = 214;
    static constexpr int kLastCode = 223;
    // EJECT: its meaning belongs to whoever runs the algorithm (the builder writes a record).
    static constexpr int kEjectCode = 211;
    // expect (TEXT, RESULT): an answer test, a procedure after the late booleans. The tutor
    // ignores it; the course check registers a handler that grades TEXT.
    static constexpr int kExpectCode = 223;

    // Installs `handler` for `code`, replacing what was there; an empty handler removes it.
    void set(int code, BuiltinHandler handler);
    // The handler of `code`, or nullptr when there is none.
    const BuiltinHandler* find(int code) const;

    // The built-in's name as algorithms write it ("" for a code without a built-in).
    static std::string_view name(int code);
    // Whether the built-in is written without arguments (pi, random, nl, eject).
    static bool takes_no_arguments(int code);

private:
    std::array<BuiltinHandler, kLastCode - kFirstCode + 1> handlers_{};
};

// Fills the entries of the built-ins the interpreter computes itself.
void install_interpreter_builtins(BuiltinTable& table);

}  // namespace qx::lang
