// qxtool reopen FILE: clears a test's collected mark, so that it can be collected again (and,
// if it had not ended, sat again). The test goes back to what it was before it was collected:
// finished (or expired) when its result was written, else under way. The teacher's record is
// told, so that the next collect of it reports the result it replaces. The test's lock is held
// from the reading to the writing, in turn with the tutor and the other commands.
#include <cstdio>
#include <ctime>

#include "commands.h"
#include "options.h"
#include "platform/errors.h"
#include "store/test_file.h"
#include "test_checks.h"
#include "test_record.h"

namespace qx::tool {

namespace {

constexpr std::int32_t kNoResult = -1;

int usage() {
    std::fputs("usage: qxtool reopen FILE\n", stderr);
    return 2;
}

}  // namespace

int run_reopen(const Arguments& args) {
    const auto options = parse_options(args, {});
    if (!options || options->positional.size() != 1) return usage();
    const std::string& path = options->positional[0];
    store::StateFile file(path);
    store::lock_test_file(file);
    store::StateHeader header = store::read_whole_state_file(path);
    if (header.mark() == store::mark::kTutorial) {
        throw FatalError(format_text("%s: a tutorial, not a test; it is never collected.", path.c_str()));
    }
    if (header.mark() != store::mark::kCollected) {
        throw FatalError(format_text("%s: the test is not collected; there is nothing to reopen.", path.c_str()));
    }
    const bool ended = header.result() != kNoResult;
    header.set_mark(ended ? store::mark::kFinished : store::mark::kReady);
    store::write_state_header(file, header);
    file.release_lock();
    const std::optional<std::string> record = note_in_record(path, reopened_line(test_id(header), clock_now_text()));
    std::printf("%s: the collected mark is cleared; the test is %s%s.\n", printable_message(path).c_str(),
                ended ? "ended, to be collected again" : "open again",
                record ? "; the teacher's record says so" : " (no teacher's record found)");
    return 0;
}

}  // namespace qx::tool
