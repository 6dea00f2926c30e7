// qxtool extend FILE --minutes N [--reopen]: gives a test more time. A collected test is
// refused; a finished or expired one is reopened only when asked, and is then under way again
// (its result is written anew by its report or its expiry). The test's lock is held from the
// reading to the writing, so that extends at the same time each add their minutes, and a test
// being sat (its tutor holds the lock) is said to be in use rather than written under it.
#include <algorithm>
#include <cstdio>

#include "commands.h"
#include "options.h"
#include "platform/errors.h"
#include "store/test_file.h"
#include "test_checks.h"
#include "test_record.h"

namespace qx::tool {

namespace {

constexpr int kMaxMinutes = 32767;
constexpr std::int32_t kNoResult = -1;

int usage() {
    std::fputs("usage: qxtool extend FILE --minutes N [--reopen]\n", stderr);
    return 2;
}

}  // namespace

int run_extend(const Arguments& args) {
    const auto options = parse_options(args, {{"--minutes", true}, {"--reopen", false}});
    if (!options || options->positional.size() != 1 || !options->has("--minutes")) return usage();
    const std::string& path = options->positional[0];
    const std::optional<int> added = parse_number(*options->value("--minutes"), 1, kMaxMinutes);
    if (!added) {
        throw FatalError(format_text("The minutes \"%s\" are not a whole number from 1 to 32767.",
                                     options->value("--minutes")->c_str()));
    }
    store::StateFile file(path);
    store::lock_test_file(file);
    store::StateHeader header = store::read_whole_state_file(path);
    if (header.mark() == store::mark::kTutorial) {
        throw FatalError(format_text("%s: a tutorial, not a test; it has no time limit to extend.", path.c_str()));
    }
    if (header.mark() == store::mark::kCollected) {
        throw FatalError(format_text("%s: the test has been collected; it cannot be given more time.", path.c_str()));
    }
    const bool ended = header.mark() == store::mark::kFinished;
    if (ended && !options->has("--reopen")) {
        throw FatalError(format_text("%s: the test is %s; --reopen gives it more time and opens it again.",
                                     path.c_str(), store::status_name(store::test_status(header))));
    }
    // An expired test was stopped with no time left; a test that ran out before the
    // seconds were kept may hold fewer.
    const int left = std::max<int>(header.minutes(), 0);
    if (left + *added > kMaxMinutes) {
        throw FatalError(format_text("%s: %d more minutes would make more than 32767.", path.c_str(), *added));
    }
    header.set_minutes(static_cast<std::int16_t>(left + *added));
    header.set_minutes_given(static_cast<std::int16_t>(std::min(std::max<int>(header.minutes_given(), 0) + *added, kMaxMinutes)));
    if (ended) {
        header.set_mark(store::mark::kReady);
        header.set_result(kNoResult);
    }
    store::write_state_header(file, header);
    file.release_lock();
    // The record learns of the time added, so that collect knows the time given is the teacher's.
    note_in_record(path, extended_line(test_id(header), *added));
    std::printf("%s: %d minutes added, %d minutes left%s.\n", path.c_str(), *added, header.minutes(),
                ended ? "; the test is open again" : "");
    return 0;
}

}  // namespace qx::tool
