// The one checked allocation path for work buffers: a buffer always arrives filled with zeros,
// and running out of memory ends the program with "Out of memory." instead of reaching a caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qx::mathtext {

inline constexpr const char* kOutOfMemoryMessage = "Out of memory.";

using WorkBuffer = std::vector<std::uint8_t>;

// Throws qx::FatalError("Out of memory.") when the memory cannot be had.
WorkBuffer allocate_zeroed(std::size_t size);

// Releases the buffer if there is one and empties the reference; releasing twice is harmless.
void release_buffer(std::optional<WorkBuffer>& buffer);

// Runs `body`, turning an allocation failure anywhere inside into the fatal "Out of memory.".
template <typename Body>
decltype(auto) with_checked_allocation(Body&& body);

}  // namespace qx::mathtext

#include "mathtext/work_buffer_impl.h"
