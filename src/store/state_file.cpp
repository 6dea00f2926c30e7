// Packing problems into records, the header's fields, and moving blocks of "tutorial.fil".
#include "store/state_file.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"
#include "platform/little_endian.h"

namespace qx::store {

namespace {

using namespace header_field;
namespace layout = lang::store_layout;

constexpr std::size_t kRecordPart = 44;
constexpr std::size_t kRecordResult = 45;
constexpr std::size_t kRecordType = 46;
constexpr std::size_t kRecordKey = 47;
constexpr std::size_t kStringArea = 49;
constexpr std::size_t kStringAreaSize = 6000;

// The record slot of each text, in the block's order of texts (text1 .. old_response).
constexpr std::array<std::size_t, layout::kTextCount> kSlotOfText = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,  // text1 .. solution5
    20, 21,                                        // message, help
    14, 15, 16, 17, 18,                            // buff1 .. buff5
    19,                                            // old_response
};

bool valid_problem(int problem) { return problem >= 1 && problem <= kMaxProblems; }

}  // namespace

std::int16_t StateHeader::minutes() const { return read_i16(bytes, kMinutes); }
void StateHeader::set_minutes(std::int16_t minutes) { write_i16(bytes, kMinutes, minutes); }
int StateHeader::seconds_used() const {
    return std::min<int>(read_u16(bytes, kSecondsUsed), kMaxSecondsUsed);
}
void StateHeader::set_seconds_used(int seconds) {
    write_u16(bytes, kSecondsUsed, static_cast<std::uint16_t>(std::clamp(seconds, 0, kMaxSecondsUsed)));
}
std::int16_t StateHeader::minutes_given() const { return read_i16(bytes, kMinutesGiven); }
void StateHeader::set_minutes_given(std::int16_t minutes) { write_i16(bytes, kMinutesGiven, minutes); }
std::int16_t StateHeader::mark() const { return read_i16(bytes, kMark); }
void StateHeader::set_mark(std::int16_t mark) { write_i16(bytes, kMark, mark); }
std::int32_t StateHeader::result() const { return static_cast<std::int32_t>(read_u32(bytes, kResult)); }
void StateHeader::set_result(std::int32_t result) { write_u32(bytes, kResult, static_cast<std::uint32_t>(result)); }
std::int16_t StateHeader::count() const { return read_i16(bytes, kCount); }
void StateHeader::set_count(std::int16_t count) { write_i16(bytes, kCount, count); }
std::uint64_t StateHeader::course_fingerprint() const {
    return read_u32(bytes, kCourse) | (std::uint64_t{read_u32(bytes, kCourse + 4)} << 32);
}
void StateHeader::set_course_fingerprint(std::uint64_t fingerprint) {
    write_u32(bytes, kCourse, static_cast<std::uint32_t>(fingerprint));
    write_u32(bytes, kCourse + 4, static_cast<std::uint32_t>(fingerprint >> 32));
}

std::int16_t StateHeader::tries(int problem) const {
    return valid_problem(problem) ? read_i16(bytes, kTries + 2 * problem) : 0;
}
void StateHeader::set_tries(int problem, std::int16_t tries) {
    if (valid_problem(problem)) write_i16(bytes, kTries + 2 * problem, tries);
}
std::int8_t StateHeader::score(int problem) const {
    return valid_problem(problem) ? static_cast<std::int8_t>(bytes[kScore + problem]) : 0;
}
void StateHeader::set_score(int problem, std::int8_t score) {
    if (valid_problem(problem)) bytes[kScore + problem] = static_cast<std::uint8_t>(score);
}
std::uint8_t StateHeader::part(int problem) const {
    return valid_problem(problem) ? bytes[kPart + problem] : 0;
}
void StateHeader::set_part(int problem, std::uint8_t part) {
    if (valid_problem(problem)) bytes[kPart + problem] = part;
}
std::int16_t StateHeader::key(int problem) const {
    return valid_problem(problem) ? read_i16(bytes, kKey + 2 * problem) : 0;
}
void StateHeader::set_key(int problem, std::int16_t key) {
    if (valid_problem(problem)) write_i16(bytes, kKey + 2 * problem, key);
}
std::int16_t StateHeader::rotation(int problem) const {
    if (problem == kMaxProblems) return last_rotation_;
    return valid_problem(problem) ? read_i16(bytes, kRotation + 2 * problem) : 0;
}
void StateHeader::set_rotation(int problem, std::int16_t rotation) {
    if (problem == kMaxProblems) {
        last_rotation_ = rotation;
    } else if (valid_problem(problem)) {
        write_i16(bytes, kRotation + 2 * problem, rotation);
    }
}

std::string StateHeader::text(std::size_t offset, std::size_t size) const {
    const char* start = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string(start, strnlen(start, std::min(size, kHeaderSize - offset)));
}

void StateHeader::set_text(std::size_t offset, std::size_t size, std::string_view value) {
    const std::size_t room = std::min(size, kHeaderSize - offset);
    const std::size_t length = std::min(value.size(), room - 1);
    std::memcpy(bytes.data() + offset, value.data(), length);
    bytes[offset + length] = 0;
}

StateHeader fresh_tutorial_header(std::string_view name, std::string_view selection,
                                  std::string_view date) {
    StateHeader header;
    header.set_minutes(100);
    header.set_mark(mark::kTutorial);
    header.bytes[kCalculator] = 'Y';
    header.bytes[kGrapher] = 'Y';
    header.bytes[kHelp] = 'Y';
    header.set_text(kTutorial, 80, name);
    header.set_text(kId, 10, "000000000");
    header.set_text(kDate, 21, date);
    header.set_text(kSelection, kHeaderSize - kSelection, selection);
    return header;
}

void pack_problem(const lang::VariableStore& block, ProblemRecord& record) {
    record.fill(0);
    std::size_t offset = 0;
    for (std::size_t text = 0; text < layout::kTextCount; ++text) {
        const std::string_view value = block.text(text * layout::kTextSize);
        // text1 .. text5 always fit; text6 must start within the first 5,000 bytes, and every
        // later text must end before the area's last byte.
        if (text == 5 && offset > 4999) throw FatalError(kTooLongMessage);
        if (text > 5 && offset + value.size() + 1 > 5999) throw FatalError(kTooLongMessage);
        std::memcpy(record.data() + kStringArea + offset, value.data(), value.size());
        write_u16(record, 2 * kSlotOfText[text], static_cast<std::uint16_t>(offset));
        offset += value.size() + 1;
    }
    record[kRecordPart] = block.bytes[layout::kPart];
    record[kRecordResult] = block.bytes[layout::kResult];
    record[kRecordType] = block.bytes[layout::kType];
    write_i16(record, kRecordKey, block.key());
}

void unpack_problem(const ProblemRecord& record, lang::VariableStore& block) {
    for (std::size_t text = 0; text < layout::kTextCount; ++text) {
        const std::size_t offset = std::min<std::size_t>(read_u16(record, 2 * kSlotOfText[text]),
                                                         kStringAreaSize);
        const char* start = reinterpret_cast<const char*>(record.data() + kStringArea + offset);
        block.set_text(text * layout::kTextSize,
                       std::string_view(start, strnlen(start, kStringAreaSize - offset)));
    }
    block.bytes[layout::kPart] = record[kRecordPart];
    block.bytes[layout::kResult] = record[kRecordResult];
    block.bytes[layout::kType] = record[kRecordType];
    block.set_key(read_i16(record, kRecordKey));
}

int append_problem_record(StateImage& image, StateHeader& header, const lang::VariableStore& block,
                          std::int8_t score) {
    const int k = static_cast<int>(image.size() / kRecordSize);
    if (k > kMaxProblems) throw FatalError("The tutorial has more than 35 problems.");
    header.set_part(k, block.bytes[layout::kPart]);
    header.set_score(k, score);
    header.set_tries(k, 0);
    header.set_key(k, block.key());
    ProblemRecord record{};
    pack_problem(block, record);
    image.insert(image.end(), record.begin(), record.end());
    return k;
}

bool complete_state_image(std::span<const std::uint8_t> image) {
    if (image.size() < kRecordSize || image.size() % kRecordSize != 0) return false;
    if (image.size() > kMaxStateFileSize) return false;
    // A file cut short at a slot's end holds fewer records than its header counts.
    const long records = static_cast<long>(image.size() / kRecordSize) - 1;
    const long count = read_i16(image, kCount);
    return count >= 0 && count <= records;
}

StateImage StateFile::read_image() const {
    StateImage image = read_slots();
    if (!complete_state_image(image)) throw FatalError(format_text(kDamagedMessage, path_.c_str()));
    return image;
}

StateImage StateFile::read_slots() const {
    platform::FileContents contents = platform::read_whole_file(*files_, path_, kMaxStateFileSize);
    using Status = platform::FileContents::Status;
    switch (contents.status) {
        case Status::read: break;
        case Status::cannot_open: throw FatalError(kOpenErrorMessage);
        case Status::read_failed:
            throw FatalError(format_text(kReadErrorMessage, std::strerror(contents.error)));
        case Status::not_a_file:
        case Status::too_large: throw FatalError(format_text(kDamagedMessage, path_.c_str()));
    }
    const std::size_t size = contents.bytes.size();
    if (size < kRecordSize || size % kRecordSize != 0) throw FatalError(format_text(kDamagedMessage, path_.c_str()));
    return std::move(contents.bytes);
}

void StateFile::replace(std::span<const std::uint8_t> image) {
    std::optional<platform::ReplaceFailure> failure;
    if (create_only_) {
        platform::FileReplacement replacement(*files_, path_);
        failure = replacement.write(image);
        if (!failure) failure = replacement.commit_new();
    } else {
        failure = platform::replace_file(*files_, path_, image, &lock_);
    }
    if (!failure) return;
    if (failure->step == platform::ReplaceFailure::Step::link) throw FatalError(format_text(kLinkMessage, path_.c_str()));
    throw FatalError(format_text(kSaveErrorMessage, platform::replace_failure_text(*failure).c_str()));
}

platform::LockOutcome StateFile::hold_lock(int patience_ms) { return lock_.acquire(*files_, path_, patience_ms); }

void StateFile::load_problem(lang::VariableStore& block) {
    const StateImage image = read_image();
    ProblemRecord record{};
    const std::size_t offset = static_cast<std::size_t>(current_problem_) * kRecordSize;
    if (current_problem_ >= 1 && offset + kRecordSize <= image.size()) {
        std::copy_n(image.begin() + static_cast<long>(offset), kRecordSize, record.begin());
    }
    unpack_problem(record, block);
}

void StateFile::save_problem(const lang::VariableStore& block, std::optional<std::int16_t> minutes_left) {
    ProblemRecord record{};
    pack_problem(block, record);
    if (minutes_left) header_.set_minutes(*minutes_left);
    StateImage image = read_image();
    const std::size_t offset = static_cast<std::size_t>(current_problem_) * kRecordSize;
    if (current_problem_ < 1 || offset + kRecordSize > image.size()) {
        throw FatalError(format_text(kDamagedMessage, path_.c_str()));
    }
    std::copy(record.begin(), record.end(), image.begin() + static_cast<long>(offset));
    std::copy(header_.bytes.begin(), header_.bytes.end(), image.begin());
    replace(image);
}

void StateFile::read_header() {
    const StateImage image = read_image();
    std::copy_n(image.begin(), kHeaderSize, header_.bytes.begin());
}

void StateFile::write_header(std::optional<std::int16_t> minutes_left) {
    if (minutes_left) header_.set_minutes(*minutes_left);
    StateImage image = read_image();
    std::copy(header_.bytes.begin(), header_.bytes.end(), image.begin());
    replace(image);
}

void StateFile::count_records() {
    const StateImage image = read_image();
    std::copy_n(image.begin(), kHeaderSize, header_.bytes.begin());
    record_count_ = static_cast<int>(image.size() / kRecordSize);
}

void StateFile::create(const StateHeader& header) {
    header_ = header;
    StateImage image(kRecordSize, 0);
    std::copy(header.bytes.begin(), header.bytes.end(), image.begin());
    replace(image);
}

void StateFile::append_record(const ProblemRecord& record) {
    // The header may already count the records still to come.
    StateImage image = read_slots();
    if (image.size() >= kMaxStateFileSize) throw FatalError(format_text(kDamagedMessage, path_.c_str()));
    image.insert(image.end(), record.begin(), record.end());
    replace(image);
}

}  // namespace qx::store
