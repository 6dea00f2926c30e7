// Tracked allocations: every node, variable storage, descriptor and CASE table of a compiled
// algorithm, all zero-filled, released together by the free-all step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "lang/program_tree.h"

namespace qx::lang {

class TrackedHeap {
public:
    static constexpr std::size_t kMaxBlocks = 3999;

    // Each returns a zero-filled block, or nullptr when the table of blocks is full; the caller
    // reports "Out of heap pointer space." then.
    uint8_t* bytes(std::size_t size);
    Node* node();
    ArrayDescriptor* descriptor();
    CaseTable* case_table();

    std::size_t count() const { return count_; }
    void free_all();

private:
    bool full() const { return count_ >= kMaxBlocks; }

    std::vector<std::unique_ptr<uint8_t[]>> bytes_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<std::unique_ptr<ArrayDescriptor>> descriptors_;
    std::vector<std::unique_ptr<CaseTable>> case_tables_;
    std::size_t count_ = 0;
};

}  // namespace qx::lang
