// Instantiating a problem through the language's calling sequence: bind, prepare the scanner,
// compile, run.
#include "store/instantiate.h"

#include "lang/lang.h"

namespace qx::store {

void instantiate_problem(lang::Interpreter& interpreter, const AlgorithmText& text, lang::VariableStore& block,
                         std::uint16_t first_line) {
    block.clear();
    block.bytes[lang::store_layout::kResult] = 'U';
    lang::bind_variable_store(interpreter, block);
    lang::init_character_classes(interpreter);
    // The scanner folds identifiers in place, so it works on a copy; the caller's text stays
    // as it was read and may be compiled again.
    AlgorithmText work = text;
    interpreter.first_line = first_line;
    try {
        lang::compile_algorithm(interpreter, work);
    } catch (...) {
        interpreter.first_line = 1;
        throw;
    }
    // The program's nodes keep their lines; texts compiled later start at line 1 again.
    interpreter.first_line = 1;
    lang::run_program(interpreter);
}

}  // namespace qx::store
