// qxtool formula TEXT [--bind BINDING]: parses a formula written in math text (with the event
// log's escapes \xHH and \\) and prints syntax=0/1; for a formula, also its value (%.15g) and
// undefined flag under the binding text (such as x=1.5,y=2), and the formula simplified and
// printed back as math text, escaped the same way.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "commands.h"
#include "expr/expr.h"
#include "platform/errors.h"
#include "platform/platform.h"

namespace qx::tool {

namespace {

int usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    std::fputs("usage: qxtool formula TEXT [--bind BINDING]\n", stderr);
    return 2;
}

// The binding's fault in words, or "" when every item is a letter, "=" and a whole decimal
// number. The engine itself reads a bad item as binding nothing, or as 0.
std::string binding_fault(std::string binding) {
    std::erase_if(binding, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    if (binding.empty()) return "";
    std::string bound;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = binding.find(',', start);
        const std::string item = binding.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const bool letter = item.size() >= 2 && std::isalpha(static_cast<unsigned char>(item[0])) && item[1] == '=';
        if (!letter) return "\"" + item + "\" is not a letter, \"=\" and a number";
        const char name = static_cast<char>(std::tolower(static_cast<unsigned char>(item[0])));
        if (bound.find(name) != std::string::npos) return std::string("the variable ") + name + " is bound twice";
        bound.push_back(name);
        std::string_view number = std::string_view(item).substr(2);
        if (!number.empty() && number[0] == '+') number.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
            return "\"" + item + "\" does not give " + name + " a number";
        if (comma == std::string::npos) return "";
        start = comma + 1;
    }
}

}  // namespace

int run_formula(const Arguments& args) {
    if (args.empty()) return usage("");
    std::string binding;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--bind" || i + 1 == args.size()) return usage("Unexpected argument \"" + args[i] + "\".");
        binding = platform::unescape_text(args[++i]);
    }
    if (const std::string fault = binding_fault(binding); !fault.empty()) {
        throw FatalError(format_text("The binding \"%s\" is refused: %s.", platform::escape_text(binding).c_str(),
                                     fault.c_str()));
    }
    const std::string text = platform::unescape_text(args[0]);

    // The value comes from one parse and the printed form from another, so that nothing the
    // evaluation leaves in the tree reaches the simplifier.
    expr::FormulaContext context;
    expr::ExprTree tree = expr::parse_formula(context, text);
    const bool syntax_error = context.syntax_error || text.empty();
    std::printf("syntax=%d\n", syntax_error ? 1 : 0);
    if (syntax_error) {
        expr::free_formula_tree(tree);
        return 0;
    }
    expr::bind_formula_variables(context, binding);
    const double value = expr::evaluate_tree(context, *tree);
    std::printf("value=%.15g\nundefined=%d\n", value, context.undefined ? 1 : 0);
    expr::free_formula_tree(tree);

    expr::ExprTree printed_tree = expr::parse_formula(context, text);
    expr::simplify_tree(printed_tree);
    std::string printed;
    expr::print_formula(*printed_tree, printed);
    expr::free_formula_tree(printed_tree);
    std::printf("printed=%s\n", platform::escape_text(printed).c_str());
    return 0;
}

}  // namespace qx::tool
