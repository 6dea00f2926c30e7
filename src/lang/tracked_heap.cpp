// The tracked heap: owned blocks counted against one limit.
#include "lang/tracked_heap.h"

namespace qx::lang {

uint8_t* TrackedHeap::bytes(std::size_t size) {
    if (full()) return nullptr;
    // At least one byte, so that every storage pointer is distinct and non-null.
    bytes_.push_back(std::make_unique<uint8_t[]>(size == 0 ? 1 : size));
    ++count_;
    return bytes_.back().get();
}

Node* TrackedHeap::node() {
    if (full()) return nullptr;
    nodes_.push_back(std::make_unique<Node>());
    ++count_;
    return nodes_.back().get();
}

ArrayDescriptor* TrackedHeap::descriptor() {
    if (full()) return nullptr;
    descriptors_.push_back(std::make_unique<ArrayDescriptor>());
    ++count_;
    return descriptors_.back().get();
}

CaseTable* TrackedHeap::case_table() {
    if (full()) return nullptr;
    case_tables_.push_back(std::make_unique<CaseTable>());
    case_tables_.back()->fill(nullptr);
    ++count_;
    return case_tables_.back().get();
}

void TrackedHeap::free_all() {
    bytes_.clear();
    nodes_.clear();
    descriptors_.clear();
    case_tables_.clear();
    count_ = 0;
}

}  // namespace qx::lang
