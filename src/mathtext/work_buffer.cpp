// The checked allocator of work buffers.
#include "mathtext/work_buffer.h"

namespace qx::mathtext {

WorkBuffer allocate_zeroed(std::size_t size) {
    return with_checked_allocation([size] { return WorkBuffer(size, 0); });
}

void release_buffer(std::optional<WorkBuffer>& buffer) {
    buffer.reset();
}

}  // namespace qx::mathtext
