// The zip container: the archive's central directory walked by the program
// itself, and a member's bytes given back as stored or inflated by zlib.
//
// Nothing in the archive is trusted: every offset and size is checked against
// the file before it is used, and a member is refused when its size (stated,
// or found while inflating) is over `zip_member_cap`, when its stated size is
// more than deflate could ever give from its compressed bytes, when it is
// encrypted or compressed by another method, or when its CRC does not match.
// Archives of the 64-bit (zip64) form are refused: they are for members and
// archives far over the cap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The largest member the program unpacks: 256 MiB.
inline constexpr std::uint64_t zip_member_cap = std::uint64_t{256} << 20;

/// One member as the central directory describes it.
struct ZipMember {
    std::string_view name;  // within the archive's bytes
    std::uint16_t flags = 0;
    std::uint16_t method = 0;  // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint64_t compressed_size = 0;
    std::uint64_t size = 0;
    std::uint64_t local_header = 0;  // offset of the member's local header
};

/// The members of an archive in the directory's order, or why it has none.
struct ZipDirectory {
    std::vector<ZipMember> members;
    std::string problem;  // not empty: the directory cannot be read, and why
};

/// True when the bytes begin as a zip archive does (a local file header).
bool looks_like_zip(std::string_view archive);
/// Reads the central directory, checking every entry against the archive.
ZipDirectory read_zip_directory(std::string_view archive);
/// True when some member's name satisfies `wanted`, by the central directory
/// or, when that cannot be read, by the names in the local headers (so that
/// a damaged archive is still recognised as the kind it claims to be).
bool zip_has_member(std::string_view archive, bool (*wanted)(std::string_view name));
/// The member's bytes, unpacked and checked, into `contents`; false with
/// `problem` saying why when it cannot be given.
bool read_zip_member(std::string_view archive, const ZipMember& member, std::string& contents, std::string& problem);
