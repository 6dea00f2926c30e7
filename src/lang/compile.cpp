// compile_algorithm: starts the scanner on the text and runs the parser, whose semantic
// actions build the program.
#include <new>
#include <stdexcept>

#include "lang/error_report.h"
#include "lang/lang.h"
#include "lang/parser.h"

namespace qx::lang {

void init_character_classes(Interpreter& in) { init_character_classes(in.classes); }

void compile_algorithm(Interpreter& in, std::span<char> text) {
    if (text.empty() || text.back() != kEndOfText)
        throw std::invalid_argument("compile_algorithm: the text must end with the byte 0x1A");
    if (in.store == nullptr) throw std::logic_error("compile_algorithm: no VariableStore is bound");
    // The heap running out anywhere in the compiler ends the program with its own message.
    try {
        start_scanning(in, text);
        parse_algorithm(in);
    } catch (const std::bad_alloc&) {
        report_alone("Out of memory.");
    }
}

void compile_algorithm(Interpreter& in, std::string& text) {
    if (text.empty() || text.back() != kEndOfText) text.push_back(kEndOfText);
    compile_algorithm(in, std::span<char>(text.data(), text.size()));
}

void compile_algorithm(Interpreter& in, std::vector<char>& text) {
    if (text.empty() || text.back() != kEndOfText) text.push_back(kEndOfText);
    compile_algorithm(in, std::span<char>(text));
}

}  // namespace qx::lang
