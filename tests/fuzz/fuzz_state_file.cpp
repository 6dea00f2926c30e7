// Fuzz target: the reader of the state file "tutorial.fil". The input is a state file; it is
// read as a resumed tutorial reads it (the header, the record count, each problem the header
// counts that the file holds), each problem's variables listed as `qxtool show` lists them,
// and the problem and the header written back as a save writes them.
#include <algorithm>
#include <memory>

#include "fuzz_support.h"
#include "store/state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = qx::fuzz::scratch().write("tutorial.fil", qx::fuzz::as_text(data, size));
    qx::store::StateFile state(path);
    auto block = std::make_unique<qx::lang::VariableStore>();
    try {
        state.count_records();
        const int problems = std::min<int>({state.header().count(), state.record_count() - 1, qx::store::kMaxProblems});
        for (int k = 1; k <= problems; ++k) {
            state.header().tries(k);
            state.header().score(k);
            state.header().rotation(k);
            state.set_current_problem(k);
            state.load_problem(*block);
            qx::lang::list_variables(*block);
            state.save_problem(*block);
        }
        state.write_header(state.header().minutes());
    } catch (const qx::FatalError&) {
    }
    return 0;
}
