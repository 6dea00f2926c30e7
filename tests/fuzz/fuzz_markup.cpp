// Fuzz target: the markup preprocessor, as the store assignment "::=" runs it. The first byte
// says whether the algorithm has parameter variables (its lowest bit), whose values a..z are
// then fixed numbers; the rest is the markup text, which the assignment takes only up to
// max_text_codes bytes. Inline formulas are typeset by the expression engine. A markup error
// is a FatalError.
#include <algorithm>

#include "fuzz_support.h"
#include "lang/markup_hook.h"
#include "mathtext/codes.h"
#include "mathtext/markup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool with_parameters = (data[0] & 1) != 0;
    std::string text = qx::fuzz::as_text(data + 1, std::min<std::size_t>(size - 1, qx::mathtext::max_text_codes));
    text.resize(std::min(text.find('\0'), text.size()));
    qx::mathtext::ParameterVariables parameters{};
    for (std::size_t i = 0; i < parameters.size(); ++i) parameters[i] = static_cast<double>(i) * 1.25 - 7.0;
    const qx::mathtext::MarkupSources sources{with_parameters ? &parameters : nullptr, qx::lang::typeset_formula};
    try {
        qx::mathtext::preprocess_markup(text, 1, sources);
    } catch (const qx::FatalError&) {
    }
    return 0;
}
