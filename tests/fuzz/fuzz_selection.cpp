// Fuzz target: the expansion of a tutorial's selection ("5 (10 11 12) 7") into the problem
// numbers to build, as the builder reads it from the header (at most 255 bytes).
#include <algorithm>

#include "fuzz_support.h"
#include "store/selection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string selection = qx::fuzz::as_text(data, std::min(size, qx::store::kMaxSelectionLength));
    qx::RandomGenerator random;
    random.seed(1700000000u & 0xFFFFu);
    try {
        qx::store::expand_selection(selection, random);
    } catch (const qx::FatalError&) {
    }
    return 0;
}
