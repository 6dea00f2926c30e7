// The shared pieces of the equivalence tests: the leading protected region, working copies of texts, the letters a text uses and the constant scan.
#include "expr/equivalence.h"

#include <cmath>

#include "expr/equivalence_internal.h"
#include "expr/expr.h"
#include "expr/formula_text.h"
#include "mathtext/formula_routines.h"

namespace qx::expr {

std::string_view strip_protected_prefix(std::string_view text) {
    if (text.empty() || static_cast<Code>(text[0]) != mathtext::MT_PROTECT_OPEN) return text;
    const std::size_t close = text.find(static_cast<char>(mathtext::MT_PROTECT_CLOSE));
    if (close == std::string_view::npos) return {};
    return text.substr(close + 1);
}

std::string first_constant_text(FormulaContext& context, std::string_view text) {
    const std::string_view stripped = strip_protected_prefix(text.substr(0, text.find('\0')));
    const std::optional<equivalence::Constant> first = equivalence::next_constant(context, stripped, 0);
    if (!first) return {};
    return std::string(stripped.substr(first->start, first->end - first->start));
}

namespace equivalence {

namespace {

// Relations a student types from the keyboard, each read as the sign it stands for.
struct TypedRelation {
    std::string_view typed;
    Code sign;
};
constexpr TypedRelation kTypedRelations[] = {
    {"<=", mathtext::MT_LESS_EQUAL},    {"=<", mathtext::MT_LESS_EQUAL}, {">=", mathtext::MT_GREATER_EQUAL},
    {"=>", mathtext::MT_GREATER_EQUAL}, {"!=", mathtext::MT_NOT_EQUAL},  {"<>", mathtext::MT_NOT_EQUAL},
};

}  // namespace

std::string with_typed_relations(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const TypedRelation* found = nullptr;
        for (const TypedRelation& relation : kTypedRelations)
            if (text.substr(i, relation.typed.size()) == relation.typed) found = &relation;
        if (found) {
            out += static_cast<char>(found->sign);
            i += found->typed.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::optional<std::string_view> working_view(std::string_view text, std::size_t buffer_bytes) {
    const std::string_view stripped = strip_protected_prefix(up_to_end(text));
    if (stripped.size() + 1 > buffer_bytes) return std::nullopt;
    return stripped;
}

std::optional<std::string> working_text(std::string_view text, std::size_t buffer_bytes) {
    const std::optional<std::string_view> view = working_view(text, buffer_bytes);
    if (!view) return std::nullopt;
    return with_typed_relations(*view);
}

void note_letters(std::string_view text, LetterSet& letters) {
    for (char c : text)
        if (is_letter(static_cast<Code>(c))) letters[static_cast<std::size_t>(letter_slot(static_cast<Code>(c)))] = true;
}

std::optional<Constant> next_constant(FormulaContext& context, std::string_view text, std::size_t pos) {
    const mathtext::NumberEvaluator evaluate = [&context](std::string_view expression) -> std::optional<double> {
        std::string binding;
        const double value = evaluate_formula(context, expression, binding);
        if (context.syntax_error || context.undefined) return std::nullopt;
        return value;
    };
    while (pos < text.size()) {
        const mathtext::FoundNumber found = mathtext::find_number(text, static_cast<int>(pos), evaluate);
        const auto start = static_cast<std::size_t>(found.start);
        const auto end = static_cast<std::size_t>(found.end);
        if (start != end) return Constant{start, end, found.value};
        // Without a number the finder ends at the end of the text; a stretch without a value
        // ends where the stretch ends, and the scan goes on from there.
        if (end <= pos) break;
        pos = end;
    }
    return std::nullopt;
}

std::optional<std::vector<Constant>> scan_constants(FormulaContext& context, std::string_view text,
                                                    std::size_t limit) {
    std::vector<Constant> constants;
    std::size_t pos = 0;
    while (std::optional<Constant> found = next_constant(context, text, pos)) {
        if (constants.size() == limit) return std::nullopt;
        constants.push_back(*found);
        pos = found->end;
    }
    return constants;
}

namespace {

// Brackets and commas outside a structure only separate what stands between them: made ';',
// they let the constant scan find the numbers of ") 5" or "and (3, 4)".
std::string separated(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '(' || c == ')' || c == '[' || c == ']' || c == ',') c = ';';
    return out;
}

}  // namespace

bool same_constants_in_order(FormulaContext& context, std::string_view first, std::string_view second) {
    constexpr std::size_t kMaxRemainderConstants = 50;
    const std::optional<std::vector<Constant>> a = scan_constants(context, separated(first), kMaxRemainderConstants);
    const std::optional<std::vector<Constant>> b = scan_constants(context, separated(second), kMaxRemainderConstants);
    if (!a || !b || a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i)
        if (!nearly_equal((*a)[i].value, (*b)[i].value)) return false;
    return true;
}

}  // namespace equivalence

}  // namespace qx::expr
