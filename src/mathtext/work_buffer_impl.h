// Inline part of the checked allocation path.
#pragma once

#include <new>
#include <utility>

#include "platform/errors.h"

namespace qx::mathtext {

template <typename Body>
decltype(auto) with_checked_allocation(Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const std::bad_alloc&) {
        throw FatalError(kOutOfMemoryMessage);
    }
}

}  // namespace qx::mathtext
