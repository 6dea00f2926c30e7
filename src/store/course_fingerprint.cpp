// The course fingerprint: 64-bit FNV-1a over the problem file's length, its bytes and the
// index's bytes. The problem file is read in pieces, since the tutor reads courses of any size.
#include "store/course_fingerprint.h"

#include <array>
#include <vector>

#include "platform/errors.h"
#include "platform/file_handle.h"

namespace qx::store {

namespace {

constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
constexpr std::size_t kPieceSize = 64 * 1024;

void add_length(FingerprintHash& hash, std::uint64_t length) {
    std::array<std::uint8_t, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
    hash.add(bytes);
}

}  // namespace

void FingerprintHash::add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        state_ ^= byte;
        state_ *= kFnvPrime;
    }
}

std::uint64_t FingerprintHash::value() const { return state_ == kNoFingerprint ? 1 : state_; }

std::uint64_t course_fingerprint(std::span<const std::uint8_t> problem_file, std::span<const std::uint8_t> index) {
    FingerprintHash hash;
    add_length(hash, problem_file.size());
    hash.add(problem_file);
    hash.add(index);
    return hash.value();
}

std::uint64_t course_fingerprint(const std::string& problem_path, const ProblemIndex& index) {
    FileHandle file = open_file(problem_path, "rb");
    if (!file) throw FatalError(format_text("The problem file: %s, could not be found.", problem_path.c_str()));
    // The length goes first: the file is measured, then read.
    std::fseek(file.get(), 0, SEEK_END);
    const long length = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    if (length < 0) throw FatalError(format_text("The problem file %s cannot be read.", problem_path.c_str()));
    FingerprintHash hash;
    add_length(hash, static_cast<std::uint64_t>(length));
    std::vector<std::uint8_t> piece(kPieceSize);
    std::uint64_t read = 0;
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), file.get());
        hash.add(std::span<const std::uint8_t>(piece.data(), got));
        read += got;
        if (got < piece.size()) break;
    }
    if (std::ferror(file.get()) || read != static_cast<std::uint64_t>(length)) {
        throw FatalError(format_text("The problem file %s cannot be read.", problem_path.c_str()));
    }
    hash.add(index.bytes());
    return hash.value();
}

}  // namespace qx::store
