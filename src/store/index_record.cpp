// Reading and writing the index record's fields at their offsets, little-endian.
#include "store/index_record.h"

#include "platform/little_endian.h"

namespace qx::store {

IndexRecord decode_index_record(std::span<const std::uint8_t> record) {
    IndexRecord decoded;
    decoded.text_offset = read_u32(record, index_field::kTextOffset);
    decoded.text_length = read_u16(record, index_field::kTextLength);
    decoded.grading_offset = read_u32(record, index_field::kGradingOffset);
    decoded.grading_length = read_u16(record, index_field::kGradingLength);
    decoded.number = read_i16(record, index_field::kNumber);
    return decoded;
}

void encode_index_record(const IndexRecord& record, std::span<std::uint8_t> out) {
    write_u32(out, index_field::kTextOffset, record.text_offset);
    write_u16(out, index_field::kTextLength, record.text_length);
    write_u32(out, index_field::kGradingOffset, record.grading_offset);
    write_u16(out, index_field::kGradingLength, record.grading_length);
    write_i16(out, index_field::kNumber, record.number);
}

}  // namespace qx::store
