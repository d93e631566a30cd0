// The zip container over zlib's raw inflate: see zip_archive.h.
#include "input/scans/containers/zip_archive.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr std::string_view local_signature("PK\x03\x04", 4);
constexpr std::string_view central_signature("PK\x01\x02", 4);
constexpr std::string_view end_signature("PK\x05\x06", 4);
// These are the fixed parts of the local header, the central entry and the end record. Each is
// followed by variable-length fields whose lengths it stores.
constexpr std::size_t local_header_size = 30;
constexpr std::size_t central_header_size = 46;
constexpr std::size_t end_record_size = 22;
// Deflate gives at most 1032 bytes for each compressed byte (258 for every
// two bits); a stated size beyond that, with some room for the stream's
// ends, is not a real member.
constexpr std::uint64_t deflate_ratio_limit = 1032;
// Example: 100 compressed bytes may state at most 100 × 1032 + 1024 = 104224 bytes.
constexpr std::uint64_t deflate_ratio_room = 1024;

// Little-endian. The caller must make sure that bytes `at` and `at + 1` exist.
std::uint16_t u16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t u32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(u16(bytes, at)) | static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16;
}

// The end-of-central-directory record: the last one whose comment runs exactly
// to the end of the archive.
bool find_end_record(std::string_view archive, std::size_t& at) {
    // The record's comment is at most 0xFFFF bytes, so only the last 22 + 65535 bytes are
    // searched, backwards from the latest start a record can have. Because the test is
    // `candidate-- > lowest`, `lowest` itself is visited and the count never wraps. Example: for a
    // 100-byte archive, the candidates run from 78 down to 0. Requiring the comment to end exactly
    // at the archive's end rejects most signatures that only appear inside a comment.
    if (archive.size() < end_record_size) return false;
    const std::size_t lowest = archive.size() - std::min(archive.size(), end_record_size + 0xFFFF);
    for (std::size_t candidate = archive.size() - end_record_size + 1; candidate-- > lowest;) {
        if (archive.compare(candidate, 4, end_signature) == 0 &&
            candidate + end_record_size + u16(archive, candidate + 20) == archive.size()) {
            at = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace

// Only the first four bytes are checked, so bytes placed before the first member make the archive
// unrecognised.
bool looks_like_zip(std::string_view archive) {
    return archive.starts_with(local_signature);
}

ZipDirectory read_zip_directory(std::string_view archive) {
    ZipDirectory directory;
    std::size_t end = 0;
    if (!looks_like_zip(archive) || !find_end_record(archive, end)) {
        directory.problem = "no zip directory at the end of the archive";
        return directory;
    }
    // The total entry count sits at +10, the count on this disk at +8, and the disk numbers at +4
    // and +6. The all-ones values are the markers that the zip64 form uses.
    const std::uint16_t count = u16(archive, end + 10);
    const std::uint32_t size = u32(archive, end + 12);
    const std::uint32_t offset = u32(archive, end + 16);
    if (count == 0xFFFF || size == 0xFFFFFFFF || offset == 0xFFFFFFFF) {
        directory.problem = "a zip64 archive, which is not read";
        return directory;
    }
    if (u16(archive, end + 4) != 0 || u16(archive, end + 6) != 0 || u16(archive, end + 8) != count) {
        directory.problem = "an archive in several parts";
        return directory;
    }
    // Written as `size > end - offset` so that the sum cannot overflow. The directory must end
    // before the end record does.
    if (offset > end || size > end - offset) {
        directory.problem = "the zip directory lies outside the archive";
        return directory;
    }
    const std::string_view entries = archive.substr(offset, size);
    // Each entry takes at least its fixed header: the count cannot ask for more.
    if (count > entries.size() / central_header_size) {
        directory.problem = "the zip directory counts more members than it holds";
        return directory;
    }
    directory.members.reserve(count);
    std::size_t at = 0;
    for (std::uint16_t index = 0; index < count; ++index) {
        // `at` never passes `entries.size()`, because each entry's full length is checked before
        // `at` moves past it, so the subtraction cannot wrap.
        if (entries.size() - at < central_header_size || entries.compare(at, 4, central_signature) != 0) {
            directory.problem = "a damaged entry in the zip directory";
            // Members are cleared on each failure, so a problem never comes with a partial list.
            directory.members.clear();
            return directory;
        }
        const std::size_t name_length = u16(entries, at + 28);
        const std::size_t extra_length = u16(entries, at + 30);
        const std::size_t comment_length = u16(entries, at + 32);
        // At most 46 + 3 × 65535, with no overflow.
        const std::size_t length = central_header_size + name_length + extra_length + comment_length;
        if (entries.size() - at < length) {
            directory.problem = "a zip directory entry runs past the directory";
            directory.members.clear();
            return directory;
        }
        ZipMember member;
        member.flags = u16(entries, at + 8);
        member.method = u16(entries, at + 10);
        member.crc = u32(entries, at + 16);
        member.compressed_size = u32(entries, at + 20);
        member.size = u32(entries, at + 24);
        // The local header's offset is only recorded here. read_zip_member checks it against the
        // archive.
        member.local_header = u32(entries, at + 42);
        // A view into the archive: the archive's bytes must outlive the directory.
        member.name = entries.substr(at + central_header_size, name_length);
        directory.members.push_back(member);
        at += length;
    }
    return directory;
}

bool zip_has_member(std::string_view archive, bool (*wanted)(std::string_view name)) {
    if (!looks_like_zip(archive)) return false;
    const ZipDirectory directory = read_zip_directory(archive);
    if (directory.problem.empty()) {
        return std::any_of(directory.members.begin(), directory.members.end(),
                           [wanted](const ZipMember& member) { return wanted(member.name); });
    }
    // The directory is damaged: the names in the local headers still tell the kind.
    for (std::size_t at = archive.find(local_signature); at != std::string_view::npos;
         at = archive.find(local_signature, at + 4)) {
        if (archive.size() - at < local_header_size) break;
        const std::size_t name_length = u16(archive, at + 26);
        if (archive.size() - at - local_header_size < name_length) break;
        if (wanted(archive.substr(at + local_header_size, name_length))) return true;
    }
    return false;
}

// The checks that need no bytes come first: encryption, method, cap, then the stated sizes. Only
// after them are the header checked and `contents` allocated. On false, `contents` may hold
// partial data.
bool read_zip_member(std::string_view archive, const ZipMember& member, std::string& contents, std::string& problem) {
    const std::string name(member.name);
    // Bit 0 of the general flags marks an encrypted member.
    if ((member.flags & 1) != 0) {
        problem = "member " + name + " is encrypted";
        return false;
    }
    if (member.method != 0 && member.method != 8) {
        problem = "member " + name + " is compressed by a method other than deflate";
        return false;
    }
    // This is tested before the resize below, so a stated size never allocates more than the cap.
    if (member.size > zip_member_cap) {
        problem = "member " + name + " is larger than 256 MiB";
        return false;
    }
    // A stored member must state the same size twice. A deflated one must not exceed the ratio
    // bound.
    if (member.method == 0 ? member.size != member.compressed_size
                           : member.size > member.compressed_size * deflate_ratio_limit + deflate_ratio_room) {
        problem = "member " + name + " states a size that its compressed bytes cannot give";
        return false;
    }
    // The offset is compared as 64 bits before any cast to size_t.
    const std::uint64_t header = member.local_header;
    if (header > archive.size() || archive.size() - header < local_header_size ||
        archive.compare(static_cast<std::size_t>(header), 4, local_signature) != 0) {
        problem = "member " + name + " has no local header where the directory says";
        return false;
    }
    // The local header's own name and extra lengths are used here, and they may differ from the
    // central entry's. The sum can pass the archive's end, which is why it is checked next.
    const std::size_t start = static_cast<std::size_t>(header) + local_header_size +
                              u16(archive, static_cast<std::size_t>(header) + 26) +
                              u16(archive, static_cast<std::size_t>(header) + 28);
    if (start > archive.size() || archive.size() - start < member.compressed_size) {
        problem = "member " + name + " runs past the end of the archive";
        return false;
    }
    const std::string_view stored = archive.substr(start, static_cast<std::size_t>(member.compressed_size));
    // `contents` is sized exactly to the stated size, so inflate can never write beyond it.
    contents.resize(static_cast<std::size_t>(member.size));
    if (member.method == 0) {
        std::copy(stored.begin(), stored.end(), contents.begin());
    } else {
        z_stream stream{};
        // A negative window size selects raw deflate, with no zlib header or trailer, which is the
        // form zip stores.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
            problem = "no memory to inflate member " + name;
            return false;
        }
        // Both sizes are within the cap, far below what an unsigned int holds.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
        stream.avail_in = static_cast<uInt>(stored.size());
        stream.next_out = reinterpret_cast<Bytef*>(contents.data());
        stream.avail_out = static_cast<uInt>(contents.size());
        int status = inflate(&stream, Z_FINISH);
        // The output is full but the stream goes on: one more byte of room
        // tells a member larger than it said from one that ends exactly.
        if (status == Z_BUF_ERROR && stream.avail_out == 0) {
            unsigned char spare = 0;
            stream.next_out = &spare;
            stream.avail_out = 1;
            status = inflate(&stream, Z_FINISH);
            if (stream.avail_out == 0) status = Z_BUF_ERROR;
        }
        // `total_out` also catches a stream that ends early. Example: a stream ending at 900 of a
        // stated 1000 bytes returns Z_STREAM_END but is not whole.
        const bool whole = status == Z_STREAM_END && stream.total_out == member.size;
        // The stream is ended before either return that follows, so zlib's state is never leaked.
        inflateEnd(&stream);
        if (!whole) {
            problem = status == Z_DATA_ERROR || status == Z_STREAM_END || status == Z_BUF_ERROR
                          ? "member " + name + " is damaged or not of the size it states"
                          : "member " + name + " could not be inflated";
            return false;
        }
    }
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // crc32 takes an unsigned int length; the cap keeps every member within it.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(contents.data()), static_cast<uInt>(contents.size()));
    // The CRC is taken over the unpacked bytes, whether stored or inflated. When
    // FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION is defined, this check is left out.
    if (crc != member.crc) {
        problem = "member " + name + " fails its CRC check";
        return false;
    }
#endif
    return true;
}
