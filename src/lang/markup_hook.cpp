// The store assignment's markup hook: the work area's text is rewritten by the markup
// preprocessor and written back, zero-terminated, for the executor's length check.
#include "lang/markup_hook.h"

#include <cstring>
#include <vector>

#include "expr/expr.h"
#include "lang/error_report.h"
#include "lang/interpreter.h"
#include "lang/values.h"
#include "mathtext/markup.h"

namespace qx::lang {

namespace {

void preprocess_store_text(Interpreter& in, std::vector<char>& area, int line) {
    std::string text(area.data(), strnlen(area.data(), area.size()));
    if (text.empty()) return;
    // The paramtype variable's 26 reals, when the algorithm declared one.
    std::optional<mathtext::ParameterVariables> parameters;
    if (in.work.parameter_values != nullptr) {
        parameters.emplace();
        for (std::size_t i = 0; i < parameters->size(); ++i) (*parameters)[i] = load_real(in.work.parameter_values + 8 * i);
    }
    const mathtext::MarkupSources sources{parameters ? &*parameters : nullptr, typeset_formula};
    if (mathtext::preprocess_markup(text, line, sources) == mathtext::MarkupOutcome::TooLong)
        report_run_error(in, RunMessage::StringTooLong, line);
    // The rewritten text may be longer than the area was made for; the area grows with it.
    area.assign(text.begin(), text.end());
    area.resize(text.size() + 100, '\0');
}

}  // namespace

std::optional<std::string> typeset_formula(std::string_view formula) {
    expr::FormulaContext context;
    expr::ExprTree tree = expr::parse_formula(context, formula);
    if (context.syntax_error || tree == nullptr) {
        expr::free_formula_tree(tree);
        return std::nullopt;
    }
    expr::simplify_tree(tree);
    std::string printed;
    expr::print_formula(*tree, printed);
    expr::free_formula_tree(tree);
    return printed;
}

void install_markup_preprocessor(Interpreter& interpreter) { interpreter.preprocess_markup = preprocess_store_text; }

}  // namespace qx::lang
