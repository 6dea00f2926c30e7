// The checked allocation path: zeroed buffers, harmless double release, and "Out of memory.".
#include <gtest/gtest.h>

#include <new>

#include "mathtext/work_buffer.h"
#include "platform/errors.h"

namespace qx::mathtext {
namespace {

TEST(WorkBuffer, ZeroedAndReleasedOnce) {
    std::optional<WorkBuffer> buffer = allocate_zeroed(65535);
    ASSERT_EQ(buffer->size(), 65535u);
    EXPECT_EQ(std::count(buffer->begin(), buffer->end(), 0), 65535);
    release_buffer(buffer);
    EXPECT_FALSE(buffer);
    release_buffer(buffer);
    EXPECT_FALSE(buffer);
}

TEST(WorkBuffer, FailedAllocationBecomesOutOfMemory) {
    try {
        with_checked_allocation([]() -> int { throw std::bad_alloc(); });
        FAIL();
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), "Out of memory.");
    }
    EXPECT_EQ(with_checked_allocation([] { return 7; }), 7);
}

}  // namespace
}  // namespace qx::mathtext
