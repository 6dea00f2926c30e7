// Instantiating a problem through the language's calling sequence: bind, prepare the scanner,
// compile, run.
#include "store/instantiate.h"

#include "lang/lang.h"

namespace qx::store {

void instantiate_problem(lang::Interpreter& interpreter, const AlgorithmText& text, lang::VariableStore& block) {
    block.clear();
    block.bytes[lang::store_layout::kResult] = 'U';
    lang::bind_variable_store(interpreter, block);
    lang::init_character_classes(interpreter);
    // The scanner folds identifiers in place, so it works on a copy; the caller's text stays
    // as it was read and may be compiled again.
    AlgorithmText work = text;
    lang::compile_algorithm(interpreter, work);
    lang::run_program(interpreter);
}

}  // namespace qx::store
