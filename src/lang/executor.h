// The executor: runs the program tree by one recursive operation, and the services that
// statements, operators and built-ins share (string results, text assignment, arguments).
// Built-in handlers of other subsystems use these to read their arguments and give results.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lang/program_tree.h"

namespace qx::lang {

class Interpreter;

// Runs the node's unmarked children, left before right, then the node's own operation. A
// marked child (kind + 1000) is left to its parent, which runs it with run_node when it wants
// to; the mark never changes, so the tree can be run again. String results live until the
// outermost run_program returns.
void run_node(Interpreter& interpreter, Node& node);

// Makes `text` the string result of `node`: a copy that lives until the outermost run returns.
// "String too long in line %d." at mathtext::max_text_codes characters or more; "Too many
// stores." for the 1000th result of one run.
void store_string(Interpreter& interpreter, Node& node, std::string_view text);

// Copies `text` with its terminator into the kStringBytes-byte text at `target` (a string
// variable or array element); "String too long in line %d." (with `line`) for more than
// mathtext::max_text_codes characters.
void assign_text(const Interpreter& interpreter, uint8_t* target, std::string_view text, int line);

// Reads the processor clock, which `RunState::spend` says is due, and ends a run past its
// time budget with the message naming `line`, the line of the loop or call that was running.
void check_time_budget(Interpreter& interpreter, int line);

// The arguments of a call, in order: its left child is one expression or a left-deep chain of
// pair nodes. No built-in but separate takes more than four.
struct CallArguments {
    static constexpr int kMax = 4;
    std::array<Node*, kMax> items{};
    int count = 0;
    Node& operator[](int index) const { return *items[static_cast<std::size_t>(index)]; }
};
CallArguments arguments_of(Node& call);

}  // namespace qx::lang
