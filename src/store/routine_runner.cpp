// The language's calling sequence for the course's algorithms and grading routines, EJECT's
// policies, the cut at the answer line and the reading of a result as a grade.
#include "store/routine_runner.h"

#include <memory>

#include "lang/lang.h"
#include "mathtext/codes.h"
#include "platform/errors.h"

namespace qx::store {

namespace {

namespace layout = lang::store_layout;

// Sets the line the compiler counts the text's lines from while it lives. The program's nodes
// keep their lines, so texts compiled later start at line 1 again, whatever happened.
class FirstLine {
public:
    FirstLine(lang::Interpreter& interpreter, std::uint16_t line) : interpreter_(interpreter) {
        interpreter_.first_line = line;
    }
    ~FirstLine() { interpreter_.first_line = 1; }
    FirstLine(const FirstLine&) = delete;
    FirstLine& operator=(const FirstLine&) = delete;

private:
    lang::Interpreter& interpreter_;
};

// Puts the policy's handler into EJECT's entry while it lives, and what was there back
// afterwards; a policy without a handler leaves the entry alone.
class EjectOverride {
public:
    EjectOverride(lang::BuiltinTable& table, const EjectPolicy& policy) : table_(table) {
        if (!policy.handler()) return;
        if (const lang::BuiltinHandler* previous = table_.find(kCode)) saved_ = *previous;
        table_.set(kCode, policy.handler());
        installed_ = true;
    }
    ~EjectOverride() {
        if (installed_) table_.set(kCode, std::move(saved_));
    }
    EjectOverride(const EjectOverride&) = delete;
    EjectOverride& operator=(const EjectOverride&) = delete;

private:
    static constexpr int kCode = lang::BuiltinTable::kEjectCode;
    lang::BuiltinTable& table_;
    lang::BuiltinHandler saved_;
    bool installed_ = false;
};

template <class Text>
void bind_and_compile(lang::Interpreter& interpreter, lang::VariableStore& block, Text& text,
                      std::uint16_t first_line) {
    lang::bind_variable_store(interpreter, block);
    lang::init_character_classes(interpreter);
    const FirstLine lines(interpreter, first_line);
    try {
        lang::compile_algorithm(interpreter, text);
    } catch (...) {
        // What the failed compile allocated goes with it: no half-built program stays behind.
        lang::free_algorithm(interpreter);
        throw;
    }
}

template <class Text>
std::optional<std::string> compile_message_of(lang::Interpreter& interpreter, Text& text, std::uint16_t first_line) {
    auto block = std::make_unique<lang::VariableStore>();
    try {
        const CompiledRoutine routine(interpreter, *block, text, first_line);
    } catch (const FatalError& error) {
        return error.message();
    }
    return std::nullopt;
}

}  // namespace

EjectPolicy EjectPolicy::refused() {
    return EjectPolicy([](lang::Interpreter&, lang::Node&) { throw FatalError(kEjectRefused); });
}

EjectPolicy EjectPolicy::calling(std::function<void()> action) {
    return EjectPolicy([action = std::move(action)](lang::Interpreter&, lang::Node&) { action(); });
}

CompiledRoutine::CompiledRoutine(lang::Interpreter& interpreter, lang::VariableStore& block,
                                 std::vector<char>& text, std::uint16_t first_line)
    : interpreter_(interpreter), block_(block) {
    bind_and_compile(interpreter_, block_, text, first_line);
}

CompiledRoutine::CompiledRoutine(lang::Interpreter& interpreter, lang::VariableStore& block, std::string& text,
                                 std::uint16_t first_line)
    : interpreter_(interpreter), block_(block) {
    bind_and_compile(interpreter_, block_, text, first_line);
}

CompiledRoutine::~CompiledRoutine() { lang::free_algorithm(interpreter_); }

void CompiledRoutine::run(const EjectPolicy& eject) {
    const EjectOverride served(interpreter_.builtins, eject);
    lang::run_program(interpreter_);
}

char CompiledRoutine::grade() {
    {
        const ResponseCut cut(block_);
        run(EjectPolicy::refused());
    }
    return map_result(static_cast<char>(block_.bytes[layout::kResult]));
}

std::string_view answer_below_line(std::string_view response) {
    const std::size_t line = response.find(static_cast<char>(mathtext::MT_ANSWER_LINE));
    return line == std::string_view::npos ? response : response.substr(line + 1);
}

ResponseCut::ResponseCut(lang::VariableStore& block) : block_(block) {
    const std::string_view response = block_.text(layout::kResponse);
    const std::string_view answer = answer_below_line(response);
    if (answer.size() == response.size()) return;
    whole_ = std::string(response);
    block_.set_text(layout::kResponse, std::string(answer));
}

ResponseCut::~ResponseCut() {
    if (whole_) block_.set_text(layout::kResponse, *whole_);
}

char map_result(char result) {
    if (result == '0') return 'F';
    if (result == ':') return 'T';
    return result;
}

void instantiate_problem(lang::Interpreter& interpreter, const AlgorithmText& text, lang::VariableStore& block,
                         std::uint16_t first_line, const EjectPolicy& eject) {
    block.clear();
    block.bytes[layout::kResult] = 'U';
    // The scanner folds identifiers in place, so it works on a copy; the caller's text stays
    // as it was read and may be compiled again.
    AlgorithmText work = text;
    CompiledRoutine routine(interpreter, block, work, first_line);
    routine.run(eject);
}

std::optional<std::string> compile_message(lang::Interpreter& interpreter, std::vector<char> text,
                                           std::uint16_t first_line) {
    return compile_message_of(interpreter, text, first_line);
}

std::optional<std::string> compile_message(lang::Interpreter& interpreter, std::string text,
                                           std::uint16_t first_line) {
    return compile_message_of(interpreter, text, first_line);
}

}  // namespace qx::store
