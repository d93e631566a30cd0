// Folders and what stands under a name, as the file system sees them.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace platform {

/// What a name leads to (through symbolic links).
enum class FileKind { missing, regular, folder, other /* a device, a pipe, a socket */ };
/// What the name leads to; a name that cannot be looked up counts as missing.
FileKind file_kind(std::string_view name);

/// Makes the folder `path` and every missing folder above it, as `mkdir -p`
/// does. Refusal::none when the folder exists afterwards; `made` says
/// whether this call made it. A file of that name is refused as access denied.
Refusal make_folders(std::string_view path, bool& made);

}  // namespace platform
