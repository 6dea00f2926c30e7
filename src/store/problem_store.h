// The course as the tutor sees it: the loaded problem index, the open problem file and the
// current algorithm text read through them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "store/index_record.h"

namespace qx::store {

// The byte the scanner takes as the end of an algorithm text.
inline constexpr char kEndOfText = 26;

// A text read from the problem file, followed by one byte 26.
using AlgorithmText = std::vector<char>;

class ProblemIndex {
public:
    // Loads the index file once; a later call keeps the index already loaded.
    void load_index(const std::string& path);
    void free_index();
    bool loaded() const { return loaded_; }
    std::size_t record_count() const { return bytes_.size() / kIndexRecordSize; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    IndexRecord record(std::size_t position) const;
    // Binary search by number; the records are expected sorted (signed comparison).
    std::optional<IndexRecord> find(int number) const;

private:
    std::vector<std::uint8_t> bytes_;
    bool loaded_ = false;
};

class ProblemStore {
public:
    ProblemIndex& index() { return index_; }
    const ProblemIndex& index() const { return index_; }

    // The problem file is opened for binary reading by whoever reads problems from it (the
    // tutorial builder, demo mode) and closed when they are done.
    bool open_problem_file(const std::string& path);
    void close_problem_file();
    bool problem_file_open() const { return problem_file_ != nullptr; }

    // Reads the algorithm text of problem `number` into the current algorithm text; returns 0.
    int read_problem(int number);
    const std::optional<AlgorithmText>& current_text() const { return current_text_; }
    // The problem file's line on which the current algorithm text starts.
    std::uint16_t current_first_line() const { return current_first_line_; }
    std::optional<AlgorithmText>& current_text() { return current_text_; }
    void release_current_text() { current_text_.reset(); }

    // Reads `length` bytes at `offset` of the open problem file followed by byte 26, or nothing
    // when fewer bytes arrive. Grading routines are read the same way.
    std::optional<AlgorithmText> read_text(std::uint32_t offset, std::uint16_t length);

private:
    ProblemIndex index_;
    FileHandle problem_file_;
    std::optional<AlgorithmText> current_text_;
    std::uint16_t current_first_line_ = 1;
};

// The line of `file` on which the byte at `offset` stands (lines counted from 1), for messages
// that name the course file's line; the file position is left at `offset`.
std::uint16_t line_at_offset(std::FILE* file, std::uint32_t offset);

}  // namespace qx::store
