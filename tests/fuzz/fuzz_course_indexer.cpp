// Fuzz target: the course indexer of `qxtool index`. The input is a problem file; its marker
// lines are read into index records, which are encoded as the index file's bytes when the
// course has no error.
#include "fuzz_support.h"
#include "store/course_indexer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string course = qx::fuzz::as_text(data, size);
    const qx::store::IndexBuild build = qx::store::build_course_index(course);
    if (build.error.empty()) qx::store::encode_index(build.records);
    return 0;
}
