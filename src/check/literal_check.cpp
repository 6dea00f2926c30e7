// The literal texts of an algorithm preprocessed as "::=" would preprocess them, and laid out.
#include "check/literal_check.h"

#include <memory>
#include <optional>

#include "check/shown_texts.h"
#include "check/stored_literals.h"
#include "check/text_layout.h"
#include "lang/markup_hook.h"
#include "mathtext/markup.h"
#include "platform/errors.h"

namespace qx::check {

namespace {

bool holds_markup(const std::string& text) { return text.find_first_of("$\\") != std::string::npos; }

// The text a "::=" of `literal` stores, or the preprocessor's message.
std::optional<std::string> markup_fault(const StoredLiteral& literal, bool parameters, std::string& text) {
    // The values of the parameters do not matter to the markup, only that there are some.
    const mathtext::ParameterVariables zeros{};
    const mathtext::MarkupSources sources{parameters ? &zeros : nullptr, lang::typeset_formula};
    text = literal.text;
    try {
        if (mathtext::preprocess_markup(text, literal.line, sources) == mathtext::MarkupOutcome::TooLong)
            return format_text("the text stored in line %d is longer than a text may be once its markup is "
                               "rewritten",
                               literal.line);
    } catch (const FatalError& error) {
        return error.message();
    }
    return std::nullopt;
}

}  // namespace

store::Findings check_stored_literals(std::string_view algorithm, int first_line, const std::string& context) {
    const AlgorithmLiterals literals = stored_literals(algorithm, first_line);
    auto layout = std::make_unique<mathtext::MathTextContext>();
    store::Findings findings;
    for (const StoredLiteral& literal : literals.stored) {
        const std::string name = literal.name.empty() ? "the text" : literal.name;
        if (!literal.markup) {
            if (!is_shown_text(literal.name)) continue;
            for (const std::string& quoted : literal.quoted) {
                if (!holds_markup(quoted)) continue;
                findings.warning(literal.line, context + format_text("%s := stores '%s' as it stands, so the student "
                                                                     "sees its markup; store it with ::=",
                                                                     name.c_str(), quoted.c_str()));
                break;
            }
            continue;
        }
        // A text joined with values the run computes is checked by the runs that reach it.
        if (!literal.whole) continue;
        std::string text;
        if (const std::optional<std::string> fault = markup_fault(literal, literals.declares_parameters, text))
            findings.error(literal.line, context + *fault);
        else if (const std::optional<std::string> drawn = layout_fault(*layout, text, name))
            findings.error(literal.line, context + *drawn);
    }
    return findings;
}

}  // namespace qx::check
