// Fuzz target: the reader of key scripts (QX_KEYS). The input is a script's text; a token that
// cannot be read is a FatalError.
#include "fuzz_support.h"
#include "platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        qx::platform::parse_key_script(qx::fuzz::as_text(data, size));
    } catch (const qx::FatalError&) {
    }
    return 0;
}
