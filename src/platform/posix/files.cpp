// Files and the console over POSIX descriptors.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/posix/refusal.h"
#include "platform/posix/system_name.h"

namespace platform {

namespace {

constexpr int input_descriptor = 0;
constexpr int output_descriptor = 1;
constexpr int error_descriptor = 2;

// Descriptors 0 to 2 belong to the console. When one of them is closed at
// start, the system would hand out its number for a file, and console output
// would then land in that file; a file always gets a number above them.
int keep_clear_of_console(int descriptor) {
    if (descriptor < 0 || descriptor > error_descriptor) return descriptor;
    int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, error_descriptor + 1);
    int reason = errno;
    ::close(descriptor);
    errno = reason;
    return moved;
}

int open_name(const SystemName& name, int flags) {
    int descriptor;
    do descriptor = ::open(name.text, flags | O_CLOEXEC, 0666);
    while (descriptor < 0 && errno == EINTR);
    return keep_clear_of_console(descriptor);
}

// A file whose permission bits let nobody write counts as marked read-only,
// also for a user (root) whom the system would let write it anyway.
bool marked_read_only(const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

OpenResult refused(int reason) {
    OpenResult result;
    result.refusal = refusal_of(reason);
    return result;
}

OpenResult opened(int descriptor, bool read_only) {
    OpenResult result;
    result.handle = descriptor;
    result.read_only = read_only;
    return result;
}

// Opens for reading only, when the open for writing was refused.
OpenResult open_for_reading(const SystemName& name) {
    int descriptor = open_name(name, O_RDONLY);
    if (descriptor < 0) return refused(errno);
    return opened(descriptor, true);
}

}  // namespace

FileHandle console_input() { return input_descriptor; }
FileHandle console_output() { return output_descriptor; }
FileHandle console_error() { return error_descriptor; }

bool is_terminal(FileHandle handle) { return handle >= 0 && ::isatty(static_cast<int>(handle)) == 1; }

OpenResult open_existing_file(std::string_view path) {
    SystemName name;
    if (int reason = make_system_name(path, name)) return refused(reason);
    // Any refusal of writing to a file that allows reading (no write right, a
    // read-only file system, a program that is running) leaves reading only.
    // A name that does not exist is refused the same way the second time.
    int descriptor = open_name(name, O_RDWR);
    OpenResult result = descriptor >= 0 ? opened(descriptor, false) : open_for_reading(name);
    if (result.handle == no_handle) return result;
    struct stat info;
    if (::fstat(static_cast<int>(result.handle), &info) != 0) {
        int reason = errno;
        ::close(static_cast<int>(result.handle));
        return refused(reason);
    }
    // A directory opens for reading, but it is no file to read records from.
    if (S_ISDIR(info.st_mode)) {
        ::close(static_cast<int>(result.handle));
        return refused(EISDIR);
    }
    if (!result.read_only && S_ISREG(info.st_mode) && marked_read_only(info)) {
        ::close(static_cast<int>(result.handle));
        return open_for_reading(name);
    }
    return result;
}

OpenResult create_new_file(std::string_view path) {
    SystemName name;
    if (int reason = make_system_name(path, name)) return refused(reason);
    int descriptor = open_name(name, O_RDWR | O_CREAT | O_EXCL);
    if (descriptor >= 0) return opened(descriptor, false);
    int reason = errno;
    if (reason != EACCES && reason != EPERM && reason != EROFS) return refused(reason);
    descriptor = open_name(name, O_RDONLY | O_CREAT | O_EXCL);
    if (descriptor < 0) return refused(errno);
    return opened(descriptor, true);
}

long read_bytes(FileHandle handle, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(static_cast<int>(handle), buffer, size);
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR) return -1;
    }
}

namespace {

// One write call; true when every byte went. Made as a plain system call
// rather than through write() and writev(): once the process has a second
// thread (the one that waits for console control events), the C library
// wraps each of those in the bookkeeping of thread cancellation, two atomic
// updates per record, and this program never cancels a thread.
bool write_once(int descriptor, const struct iovec* pieces, int count, std::size_t total) {
    if (total == 0) return true;
    long written;
    do written = count == 1 ? ::syscall(SYS_write, descriptor, pieces[0].iov_base, pieces[0].iov_len)
                            : ::syscall(SYS_writev, descriptor, pieces, count);
    while (written < 0 && errno == EINTR);
    return written >= 0 && static_cast<std::size_t>(written) == total;
}

// Writes every byte, in as many calls as the system needs: a whole output
// file of the command line goes in one call, which the system may take in
// parts (it never takes more than about 2 GiB at once).
bool write_whole(int descriptor, const char* bytes, std::size_t size) {
    for (;;) {
        const long written = ::syscall(SYS_write, descriptor, bytes, size);
        // A record, or a file the system takes whole, goes in the one call.
        if (written >= 0 && static_cast<std::size_t>(written) == size) return true;
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

bool write_record_bytes(FileHandle handle, std::string_view record, bool line_end) {
    const int descriptor = static_cast<int>(handle);
    struct iovec pieces[2];
    pieces[0].iov_base = const_cast<char*>(record.data());
    pieces[0].iov_len = record.size();
    if (!line_end) return write_whole(descriptor, record.data(), record.size());
    // The record and its line end go to the system in one call, so that the
    // record reaches its file or pipe at once and whole. A record of usual
    // length is copied together with its line end, since a plain write of one
    // piece costs the system less than a gathered write of two.
    static char whole[512];
    if (record.size() + 2 <= sizeof whole) {
        std::memcpy(whole, record.data(), record.size());
        whole[record.size()] = '\r';
        whole[record.size() + 1] = '\n';
        pieces[0].iov_base = whole;
        pieces[0].iov_len = record.size() + 2;
        return write_once(descriptor, pieces, 1, record.size() + 2);
    }
    static const char line_end_bytes[2] = {'\r', '\n'};
    pieces[1].iov_base = const_cast<char*>(line_end_bytes);
    pieces[1].iov_len = 2;
    return write_once(descriptor, pieces, 2, record.size() + 2);
}

void write_error_text(std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(error_descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool close_file(FileHandle handle) {
    if (handle < 0) return true;
    // The descriptor is gone after close even when it reports EINTR, so the
    // close is never repeated; only EINTR itself is no failure of the file.
    return ::close(static_cast<int>(handle)) == 0 || errno == EINTR;
}

bool delete_file(std::string_view path) {
    SystemName name;
    if (make_system_name(path, name) != 0) return false;
    return ::unlink(name.text) == 0;
}

bool replace_file(std::string_view from, std::string_view to) {
    SystemName from_name, to_name;
    if (make_system_name(from, from_name) != 0 || make_system_name(to, to_name) != 0) return false;
    return ::rename(from_name.text, to_name.text) == 0;
}

std::string_view text_line_end() { return "\n"; }

}  // namespace platform
