// Folders and what stands under a name, as the file system sees them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

/// A name, UTF-8 on every system, as std::filesystem takes it: as char8_t
/// text, since on Windows a plain string would be decoded byte by byte and
/// every character beyond ASCII changed.
inline std::filesystem::path path_of(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
/// A path of std::filesystem as a UTF-8 name.
inline std::string name_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

/// What a name leads to (through symbolic links).
enum class FileKind { missing, regular, folder, other /* a device, a pipe, a socket */ };
/// What the name leads to; a name that cannot be looked up counts as missing.
FileKind file_kind(std::string_view name);

/// Makes the folder `path` and every missing folder above it, as `mkdir -p`
/// does. Refusal::none when the folder exists afterwards; `made` says
/// whether this call made it. A file of that name is refused as access denied.
Refusal make_folders(std::string_view path, bool& made);

}  // namespace platform
