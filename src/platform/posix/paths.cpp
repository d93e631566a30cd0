// File names as POSIX resolves them.
#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/posix/system_name.h"

namespace platform {

bool full_path(std::string_view name, std::string& path) {
    if (name.empty()) return false;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(name), error);
    if (error) return false;
    // The folders are resolved as the system resolves them, symbolic links
    // and ".." in their order, so that "link/../x" names the file the system
    // opens. The last part stays as it is: a link there is the name of the
    // file the unit is known by, and it need not exist yet.
    const fs::path last = absolute.filename();
    fs::path full;
    if (last.empty() || last == "." || last == "..")
        full = fs::weakly_canonical(absolute, error);
    else
        full = fs::weakly_canonical(absolute.parent_path(), error) / last;
    if (error) return false;
    path = full.string();
    return true;
}

bool is_same_file(FileHandle handle, std::string_view path) {
    SystemName name;
    if (make_system_name(path, name) != 0) return false;
    struct stat open_file, named_file;
    if (::fstat(static_cast<int>(handle), &open_file) != 0 || ::stat(name.text, &named_file) != 0) return false;
    return open_file.st_dev == named_file.st_dev && open_file.st_ino == named_file.st_ino;
}

bool is_same_named_file(std::string_view first, std::string_view second) {
    SystemName first_name, second_name;
    if (make_system_name(first, first_name) != 0 || make_system_name(second, second_name) != 0) return false;
    struct stat first_info, second_info;
    if (::stat(first_name.text, &first_info) != 0 || ::stat(second_name.text, &second_info) != 0) return false;
    return first_info.st_dev == second_info.st_dev && first_info.st_ino == second_info.st_ino;
}

std::vector<std::string> expand_name_pattern(std::string_view name) { return {std::string(name)}; }

bool is_unmatched_pattern(std::string_view) { return false; }

NameKind name_kind(std::string_view path) {
    SystemName name;
    if (make_system_name(path, name) != 0) return NameKind::nothing;
    struct stat info;
    if (::stat(name.text, &info) == 0) return NameKind::file_or_directory;
    if (::lstat(name.text, &info) == 0 && S_ISLNK(info.st_mode)) return NameKind::dangling_link;
    return NameKind::nothing;
}

bool change_directory(std::string_view path) {
    SystemName name;
    if (make_system_name(path, name) != 0) return false;
    return ::chdir(name.text) == 0;
}

namespace {

// The directory is held open, so that it is found again by what it is, not by its name.
int remembered_directory = -1;

}  // namespace

void remember_current_directory() {
    if (remembered_directory >= 0) ::close(remembered_directory);
    remembered_directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool return_to_remembered_directory() { return remembered_directory >= 0 && ::fchdir(remembered_directory) == 0; }

}  // namespace platform
