// The 14-byte index record that locates a problem's algorithm text and its grading routine in
// the problem file. The tutor reads these records; qxtool index writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qx::store {

inline constexpr std::size_t kIndexRecordSize = 14;
// The longest text a record can locate (its length has 16 bits): the most of an algorithm
// text the system reads, from a course or from a file of its own.
inline constexpr std::size_t kMaxTextLength = 65535;
// The most of a problem file the records can reach: their offsets have 32 bits.
inline constexpr std::size_t kMaxProblemFileSize = 0xFFFFFFFF;
// One record for each problem number there can be (16 bits, signed): the largest index.
inline constexpr std::size_t kMaxIndexSize = 65536 * kIndexRecordSize;

namespace index_field {
inline constexpr std::size_t kTextOffset = 0;      // 4 bytes
inline constexpr std::size_t kTextLength = 4;      // 2 bytes, unsigned
inline constexpr std::size_t kGradingOffset = 6;   // 4 bytes
inline constexpr std::size_t kGradingLength = 10;  // 2 bytes, unsigned
inline constexpr std::size_t kNumber = 12;         // 2 bytes, signed
}  // namespace index_field

struct IndexRecord {
    std::uint32_t text_offset = 0;
    std::uint16_t text_length = 0;
    std::uint32_t grading_offset = 0;
    std::uint16_t grading_length = 0;
    std::int16_t number = 0;

    bool operator==(const IndexRecord&) const = default;
};

IndexRecord decode_index_record(std::span<const std::uint8_t> record);
void encode_index_record(const IndexRecord& record, std::span<std::uint8_t> out);

}  // namespace qx::store
