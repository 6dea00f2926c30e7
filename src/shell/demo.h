// Demo mode: an author's trial run of one problem without a course. The algorithm in "p.pas"
// is compiled once and run once per command-line word into a fresh state file, and every
// answer is graded with the routine in "s.pas"; both are read from the current folder.
#pragma once

#include <string>

#include "graphics/graphics.h"
#include "lang/interpreter.h"
#include "lang/variable_store.h"
#include "store/state_file.h"

namespace qx::shell {

inline constexpr const char* kDemoAlgorithmPath = "p.pas";
inline constexpr const char* kDemoGradingPath = "s.pas";

// The fresh header of a demo: the demo mark, 60 minutes, "DEMO" as its text and its student,
// the anonymous ID, and calculator, grapher and help allowed; everything else zero.
store::StateHeader fresh_demo_header();

// The demo's title page, drawn while the problems are generated.
void show_demo_title(graphics::Vga& vga);

class Demo {
public:
    explicit Demo(lang::Interpreter& interpreter);

    // Compiles "p.pas" and runs it `instances` times in `block`, writing one record per run
    // (and one per EJECT) into a fresh state file; `state` keeps the header's memory copy.
    void generate_demo(int instances, store::StateFile& state, lang::VariableStore& block);
    // Grades the block with "s.pas", which sees only the answer below the line in `response`.
    void grade_demo(lang::VariableStore& block);

private:
    lang::Interpreter& interpreter_;
};

}  // namespace qx::shell
