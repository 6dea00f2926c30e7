// Reads the calling thread's processor clock. The course checker runs problems on several
// threads at once, and each run's budget must count its own thread's time alone; the browser
// build has one thread and the C library's clock.
#include "platform/processor_clock.h"

#include <ctime>

namespace qx::platform {

namespace {

double program_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

double processor_seconds() {
#if defined(__EMSCRIPTEN__) || !defined(CLOCK_THREAD_CPUTIME_ID)
    return program_seconds();
#else
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return program_seconds();
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
}

}  // namespace qx::platform
