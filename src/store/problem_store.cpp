// Loading the problem index and reading algorithm texts from the problem file by number.
#include "store/problem_store.h"

#include <algorithm>
#include <array>

#include "mathtext/work_buffer.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/input_file.h"

namespace qx::store {

namespace {

bool sorted_records(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % kIndexRecordSize != 0) return false;
    for (std::size_t at = kIndexRecordSize; at < bytes.size(); at += kIndexRecordSize) {
        const IndexRecord before = decode_index_record(bytes.subspan(at - kIndexRecordSize, kIndexRecordSize));
        const IndexRecord record = decode_index_record(bytes.subspan(at, kIndexRecordSize));
        if (record.number <= before.number) return false;
    }
    return true;
}

}  // namespace

void ProblemIndex::load_index(const std::string& path) {
    if (loaded_) return;
    // The index is held whole, up to one record for every problem number: a course with more
    // than 4,681 problems keeps working, and a larger file is refused before it is read.
    platform::FileContents contents = platform::read_whole_file(platform::system_files(), path, kMaxIndexSize);
    using Status = platform::FileContents::Status;
    if (contents.status == Status::cannot_open)
        throw FatalError(format_text("The index file: %s, could not be found.", path.c_str()));
    if (contents.status == Status::too_large) throw FatalError(platform::too_large_message(path, kMaxIndexSize));
    // An index cut short, or some other file in its place, would send every problem's text to
    // the wrong bytes: it must be whole records sorted by number, as qxtool index writes them.
    if (contents.status != Status::read || !sorted_records(contents.bytes))
        throw FatalError(format_text("The index file: %s, is damaged.", path.c_str()));
    bytes_ = mathtext::allocate_zeroed(contents.bytes.size());
    std::copy(contents.bytes.begin(), contents.bytes.end(), bytes_.begin());
    loaded_ = true;
}

void ProblemIndex::free_index() {
    bytes_ = {};
    loaded_ = false;
}

IndexRecord ProblemIndex::record(std::size_t position) const {
    return decode_index_record(
        std::span<const std::uint8_t>(bytes_).subspan(position * kIndexRecordSize, kIndexRecordSize));
}

std::optional<IndexRecord> ProblemIndex::find(int number) const {
    std::size_t low = 0;
    std::size_t high = record_count();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const IndexRecord candidate = record(middle);
        if (candidate.number == number) return candidate;
        if (candidate.number < number) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return std::nullopt;
}

bool ProblemStore::open_problem_file(const std::string& path) {
    problem_file_ = open_file(path, "rb");
    return problem_file_ != nullptr;
}

void ProblemStore::close_problem_file() {
    problem_file_.reset();
}

std::optional<AlgorithmText> ProblemStore::read_text(std::uint32_t offset, std::uint16_t length) {
    if (!problem_file_) return std::nullopt;
    mathtext::WorkBuffer bytes = mathtext::allocate_zeroed(std::size_t{length} + 1);
    if (std::fseek(problem_file_.get(), static_cast<long>(offset), SEEK_SET) != 0) return std::nullopt;
    if (std::fread(bytes.data(), 1, length, problem_file_.get()) != length) return std::nullopt;
    AlgorithmText text(bytes.begin(), bytes.end());
    text[length] = kEndOfText;
    return text;
}

int ProblemStore::read_problem(int number) {
    const std::optional<IndexRecord> found = index_.find(number);
    if (!found) throw FatalError(format_text("Problem %d could not be found in the index.", number));
    current_text_.reset();
    current_text_ = read_text(found->text_offset, found->text_length);
    if (!current_text_) throw FatalError(format_text("There was an error reading problem %d.", number));
    current_first_line_ = line_at_offset(problem_file_.get(), found->text_offset);
    return 0;
}

std::uint16_t line_at_offset(std::FILE* file, std::uint32_t offset) {
    std::fseek(file, 0, SEEK_SET);
    std::uint32_t line = 1;
    std::array<char, 16384> block;
    for (std::uint32_t left = offset; left > 0;) {
        const std::size_t got = std::fread(block.data(), 1, std::min<std::size_t>(left, block.size()), file);
        if (got == 0) break;
        line += static_cast<std::uint32_t>(std::count(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got), '\n'));
        left -= static_cast<std::uint32_t>(got);
    }
    std::fseek(file, static_cast<long>(offset), SEEK_SET);
    return static_cast<std::uint16_t>(line > 0xFFFF ? 0xFFFF : line);
}

}  // namespace qx::store
