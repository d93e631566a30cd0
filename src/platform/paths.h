// File names as the operating system resolves them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace platform {

/// The full path of `name`, relative to the current directory, with its
/// folders resolved as the system resolves them when it opens the name (the
/// name itself need not exist); false when no full path can be made.
bool full_path(std::string_view name, std::string& path);
/// True when `name` is the file open on `handle` (the same file to the system).
bool is_same_file(FileHandle handle, std::string_view name);

/// The names a NAME of the command line stands for. On Windows, whose shells
/// pass `*` and `?` on as typed, a name holding them is expanded as Windows
/// programs do: the files that match, in sorted order, each with the folder
/// the pattern gave; a pattern that matches nothing stays as it is (and is
/// then a missing file). Elsewhere the shell has expanded every name already:
/// the name stands for itself.
std::vector<std::string> expand_name_pattern(std::string_view name);
/// True when the name is a pattern that expand_name_pattern left as it was
/// because it matched nothing: on Windows, a name holding `*` or `?`, which
/// no file name there holds. Elsewhere never.
bool is_unmatched_pattern(std::string_view name);

/// What stands under a name.
enum class NameKind {
    nothing,
    file_or_directory,
    dangling_link,  // a symbolic link to nothing
};
/// What stands under `name`; a link to an existing file counts as that file.
NameKind name_kind(std::string_view name);

/// What stands under a name, looked up once: what it is, and for an existing
/// file (through links) whether it is a folder, whether it is marked
/// read-only (a regular file whose permissions let nobody write it, or that
/// has the read-only attribute), and which file it is to the system.
struct NameState {
    NameKind kind = NameKind::nothing;
    bool folder = false;
    bool read_only = false;
    std::uint64_t device = 0;  // the volume it is on
    std::uint64_t file = 0;    // its number on that volume
};
NameState name_state(std::string_view name);
/// True when both states are of one existing file.
inline bool same_file(const NameState& a, const NameState& b) {
    return a.kind == NameKind::file_or_directory && b.kind == NameKind::file_or_directory && a.device == b.device &&
           a.file == b.file;
}

/// Makes `path` the current directory; false when the system refuses.
bool change_directory(std::string_view path);

}  // namespace platform
