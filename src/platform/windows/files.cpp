// Files and the console over Win32 handles.
#include "platform/files.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "platform/windows/refusal.h"
#include "platform/windows/wide_text.h"

namespace platform {

static_assert(sizeof(FileHandle) == sizeof(HANDLE), "a handle value must fit a FileHandle");

namespace {

// A FileHandle holds the HANDLE value itself; no_handle (-1) is the value of
// INVALID_HANDLE_VALUE, which the system gives when an open fails.
HANDLE system_handle(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }
FileHandle file_handle(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

// Other programs may read, write, rename and delete a file while the program
// has it open, as they may on other systems: a viewer can follow an output
// file as it grows, and an input file that an editor or a measuring program
// holds open for writing can still be read. The program keeps a file open only
// for the length of one conversion.
constexpr DWORD share_with_others = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// No security attributes: the handle is not inherited by programs this one
// might start. No flags: bytes go to and from the file as they are.
HANDLE open_name(const SystemName& name, DWORD access, DWORD disposition) {
    return ::CreateFileW(name.text, access, share_with_others, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
}

OpenResult refused(std::uint32_t reason) {
    OpenResult result;
    result.refusal = refusal_of(reason);
    return result;
}

OpenResult opened(HANDLE handle, bool read_only) {
    OpenResult result;
    result.handle = file_handle(handle);
    result.read_only = read_only;
    return result;
}

// Opens for reading only, when the open for writing was refused.
OpenResult open_for_reading(const SystemName& name) {
    HANDLE handle = open_name(name, GENERIC_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) return refused(::GetLastError());
    return opened(handle, true);
}

OpenResult close_and_refuse(FileHandle handle, std::uint32_t reason) {
    ::CloseHandle(system_handle(handle));
    return refused(reason);
}

}  // namespace

FileHandle console_input() { return file_handle(::GetStdHandle(STD_INPUT_HANDLE)); }
FileHandle console_output() { return file_handle(::GetStdHandle(STD_OUTPUT_HANDLE)); }
FileHandle console_error() { return file_handle(::GetStdHandle(STD_ERROR_HANDLE)); }

// A console answers GetConsoleMode; a file or a pipe does not.
bool is_terminal(FileHandle handle) {
    DWORD mode = 0;
    return handle != no_handle && ::GetConsoleMode(system_handle(handle), &mode) != 0;
}

OpenResult open_existing_file(std::string_view path) {
    SystemName name;
    if (std::uint32_t reason = make_system_name(path, name)) return refused(reason);
    // Any refusal of writing to a file that allows reading (no write right, a
    // write-protected medium, another program that lets others read the file
    // but not write it) leaves reading only. A name that does not exist, or
    // that the system refuses for another reason, is refused the same way the
    // second time, and that reason is the one reported.
    HANDLE handle = open_name(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    OpenResult result = handle != INVALID_HANDLE_VALUE ? opened(handle, false) : open_for_reading(name);
    if (result.handle == no_handle) return result;
    // A device (NUL, a console, a pipe) has no attributes to look at.
    if (::GetFileType(system_handle(result.handle)) != FILE_TYPE_DISK) return result;
    // The attributes are those of the file just opened, not of whatever the
    // name may stand for a moment later.
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(system_handle(result.handle), &info))
        return close_and_refuse(result.handle, ::GetLastError());
    // The system refuses a directory to an open like this one already; should
    // one open all the same, it is no file to read records from.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return close_and_refuse(result.handle, ERROR_ACCESS_DENIED);
    // A file marked read-only is opened for reading only, also where the
    // system would let this user write it.
    if (!result.read_only && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ::CloseHandle(system_handle(result.handle));
        return open_for_reading(name);
    }
    return result;
}

OpenResult create_new_file(std::string_view path) {
    SystemName name;
    if (std::uint32_t reason = make_system_name(path, name)) return refused(reason);
    HANDLE handle = open_name(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    if (handle != INVALID_HANDLE_VALUE) return opened(handle, false);
    const DWORD reason = ::GetLastError();
    if (reason != ERROR_ACCESS_DENIED && reason != ERROR_WRITE_PROTECT) return refused(reason);
    handle = open_name(name, GENERIC_READ, CREATE_NEW);
    if (handle == INVALID_HANDLE_VALUE) return refused(::GetLastError());
    return opened(handle, true);
}

long read_bytes(FileHandle handle, char* buffer, std::size_t size) {
    // A long has 32 bits here: no read asks for more than its count can show.
    constexpr std::size_t largest_read = 1u << 30;
    const DWORD wanted = static_cast<DWORD>(size < largest_read ? size : largest_read);
    for (;;) {
        DWORD got = 0;
        if (::ReadFile(system_handle(handle), buffer, wanted, &got, nullptr)) return static_cast<long>(got);
        switch (::GetLastError()) {
            // The program writing into a pipe has closed its end: the input
            // has ended, as it does at the end of a file.
            case ERROR_BROKEN_PIPE:
            case ERROR_HANDLE_EOF:
                return 0;
            // A console read that control-C cut short. The event's own thread
            // ends the process; meanwhile this one waits in a new read rather
            // than report a failure the user did not cause.
            case ERROR_OPERATION_ABORTED:
                continue;
            default:
                return -1;
        }
    }
}

namespace {

// Writes all `size` bytes; true when every byte went. A record never comes
// near the limit of one call, but a size beyond it is written in pieces.
bool write_all(HANDLE handle, const char* bytes, std::size_t size) {
    constexpr std::size_t largest_write = 1u << 30;
    while (size > 0) {
        const DWORD piece = static_cast<DWORD>(size < largest_write ? size : largest_write);
        DWORD written = 0;
        if (!::WriteFile(handle, bytes, piece, &written, nullptr) || written != piece) return false;
        bytes += piece;
        size -= piece;
    }
    return true;
}

// A record longer than the usual buffer is put together here. It is kept for
// the whole run and only ever grows, so such records cost no allocation after
// the first one of their length.
char* long_record = nullptr;
std::size_t long_record_size = 0;

}  // namespace

bool write_record_bytes(FileHandle handle, std::string_view record, bool line_end) {
    // The record and its line end go to the system in one call, so that the
    // record reaches its file or pipe at once and whole: the record is copied
    // together with its line end.
    static char usual[512];
    if (!line_end) return write_all(system_handle(handle), record.data(), record.size());
    const std::size_t total = record.size() + 2;
    char* whole = usual;
    if (total > sizeof usual) {
        if (total > long_record_size) {
            char* grown = static_cast<char*>(std::realloc(long_record, total));
            if (grown == nullptr) {
                // No memory for the copy: the record goes whole all the same,
                // its line end in a second call.
                static const char line_end_bytes[2] = {'\r', '\n'};
                return write_all(system_handle(handle), record.data(), record.size()) &&
                       write_all(system_handle(handle), line_end_bytes, 2);
            }
            long_record = grown;
            long_record_size = total;
        }
        whole = long_record;
    }
    std::memcpy(whole, record.data(), record.size());
    whole[record.size()] = '\r';
    whole[record.size() + 1] = '\n';
    return write_all(system_handle(handle), whole, total);
}

void write_error_text(std::string_view text) {
    HANDLE error_stream = ::GetStdHandle(STD_ERROR_HANDLE);
    // At most 64 KiB a call, which every console takes in one piece.
    while (!text.empty()) {
        const DWORD piece = static_cast<DWORD>(text.size() < 0x10000u ? text.size() : 0x10000u);
        DWORD written = 0;
        if (!::WriteFile(error_stream, text.data(), piece, &written, nullptr) || written == 0) return;
        text.remove_prefix(written);
    }
}

bool close_file(FileHandle handle) {
    if (handle == no_handle) return true;
    return ::CloseHandle(system_handle(handle)) != 0;
}

bool delete_file(std::string_view path) {
    SystemName name;
    if (make_system_name(path, name) != 0) return false;
    if (::DeleteFileW(name.text)) return true;
    // A symbolic link to a directory is itself a directory to the system, and
    // goes the way an empty directory goes; the directory it points to stays.
    // Only a link is removed this way, never a directory of its own.
    const DWORD attributes = ::GetFileAttributesW(name.text);
    constexpr DWORD directory_link = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & directory_link) != directory_link) return false;
    return ::RemoveDirectoryW(name.text) != 0;
}

bool replace_file(std::string_view from, std::string_view to) {
    SystemName from_name, to_name;
    if (make_system_name(from, from_name) != 0 || make_system_name(to, to_name) != 0) return false;
    // A file of the new name that is marked read-only is refused by the system.
    return ::MoveFileExW(from_name.text, to_name.text, MOVEFILE_REPLACE_EXISTING) != 0;
}

std::string_view text_line_end() { return "\r\n"; }

}  // namespace platform
