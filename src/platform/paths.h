// File names as the operating system resolves them.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

/// The full path of `name`, relative to the current directory, with its
/// folders resolved as the system resolves them when it opens the name (the
/// name itself need not exist); false when no full path can be made.
bool full_path(std::string_view name, std::string& path);
/// True when `name` is the file open on `handle` (the same file to the system).
bool is_same_file(FileHandle handle, std::string_view name);

/// What stands under a name.
enum class NameKind {
    nothing,
    file_or_directory,
    dangling_link,  // a symbolic link to nothing
};
/// What stands under `name`; a link to an existing file counts as that file.
NameKind name_kind(std::string_view name);

/// Makes `path` the current directory; false when the system refuses.
bool change_directory(std::string_view path);

}  // namespace platform
