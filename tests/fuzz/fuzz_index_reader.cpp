// Fuzz target: the tutor's reader of a course index. The input is an index file; it is loaded
// as the tutor loads it, and every record it holds is looked up by number and its problem
// text read from the bundled course, as the builder reads a problem.
#include "fuzz_support.h"
#include "store/problem_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string index_path = qx::fuzz::scratch().write("course.inx", qx::fuzz::as_text(data, size));
    qx::store::ProblemStore store;
    try {
        store.index().load_index(index_path);
        if (!store.open_problem_file(qx::fuzz::source_file("courses/zedevur.txt"))) return 0;
        for (std::size_t i = 0; i < store.index().record_count(); ++i) {
            store.read_problem(store.index().record(i).number);
            store.release_current_text();
        }
    } catch (const qx::FatalError&) {
    }
    return 0;
}
