// The POSIX implementation of the operating-system services.
#include "platform/system.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "records/failure.h"

namespace platform {

namespace {

// The system wants names ending in a zero byte. Names are copied into a buffer
// on the stack so that no allocation is needed; a name with a zero byte inside
// it is refused as an invalid name rather than cut there, which would open
// another file.
constexpr std::size_t name_capacity = 4096;

struct SystemName {
    char text[name_capacity + 1];
};

int make_system_name(std::string_view name, SystemName& out) {
    if (name.find('\0') != std::string_view::npos) return EINVAL;
    if (name.size() > name_capacity) return ENAMETOOLONG;
    std::memcpy(out.text, name.data(), name.size());
    out.text[name.size()] = '\0';
    return 0;
}

// Handles 0 to 2 belong to the console. When one of them is closed at start,
// the system would hand out its number for a file, and console output would
// then land in that file; a file always gets a number above them.
FileHandle keep_clear_of_console(FileHandle handle) {
    if (handle < 0 || handle > standard_error) return handle;
    FileHandle moved = ::fcntl(handle, F_DUPFD_CLOEXEC, standard_error + 1);
    int reason = errno;
    ::close(handle);
    errno = reason;
    return moved;
}

FileHandle open_name(const SystemName& name, int flags) {
    FileHandle handle;
    do handle = ::open(name.text, flags | O_CLOEXEC, 0666);
    while (handle < 0 && errno == EINTR);
    return keep_clear_of_console(handle);
}

// A file whose permission bits let nobody write counts as marked read-only,
// also for a user (root) whom the system would let write it anyway.
bool marked_read_only(const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool access_refused(int reason) { return reason == EACCES || reason == EPERM || reason == EROFS; }

OpenResult failed(int reason) {
    OpenResult result;
    result.reason = reason;
    return result;
}

}  // namespace

void prepare_process() {
    static std::atomic<bool> prepared{false};
    if (prepared.exchange(true)) return;
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    // The first walk loads the unwinder, which allocates; do it now rather
    // than in a failure report that may be due to a lack of memory.
    void* frame[1];
    ::backtrace(frame, 1);
}

OpenResult open_existing_file(std::string_view path) {
    SystemName name;
    if (int reason = make_system_name(path, name)) return failed(reason);
    OpenResult result;
    result.handle = open_name(name, O_RDWR);
    if (result.handle < 0) {
        int reason = errno;
        if (!access_refused(reason)) return failed(reason);
        // Writing is refused: try once more for reading only.
        result.handle = open_name(name, O_RDONLY);
        if (result.handle < 0) return failed(errno);
        result.read_only = true;
    }
    struct stat info;
    if (::fstat(result.handle, &info) != 0) {
        int reason = errno;
        ::close(result.handle);
        return failed(reason);
    }
    // A directory opens for reading, but it is no file to read records from.
    if (S_ISDIR(info.st_mode)) {
        ::close(result.handle);
        return failed(EISDIR);
    }
    if (!result.read_only && S_ISREG(info.st_mode) && marked_read_only(info)) {
        ::close(result.handle);
        result.handle = open_name(name, O_RDONLY);
        if (result.handle < 0) return failed(errno);
        result.read_only = true;
    }
    return result;
}

OpenResult create_new_file(std::string_view path) {
    SystemName name;
    if (int reason = make_system_name(path, name)) return failed(reason);
    OpenResult result;
    result.handle = open_name(name, O_RDWR | O_CREAT | O_EXCL);
    if (result.handle < 0) {
        int reason = errno;
        if (!access_refused(reason)) return failed(reason);
        result.handle = open_name(name, O_RDONLY | O_CREAT | O_EXCL);
        if (result.handle < 0) return failed(errno);
        result.read_only = true;
    }
    return result;
}

long read_bytes(FileHandle handle, char* buffer, std::size_t size, int& reason) {
    for (;;) {
        ssize_t got = ::read(handle, buffer, size);
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR) {
            reason = errno;
            return -1;
        }
    }
}

namespace {

// One write call; true when every byte went.
bool write_once(FileHandle handle, const struct iovec* pieces, int count, std::size_t total) {
    if (total == 0) return true;
    ssize_t written;
    do written = count == 1 ? ::write(handle, pieces[0].iov_base, pieces[0].iov_len) : ::writev(handle, pieces, count);
    while (written < 0 && errno == EINTR);
    return written >= 0 && static_cast<std::size_t>(written) == total;
}

}  // namespace

bool write_record(FileHandle handle, std::string_view record, bool line_end) {
    // The record and its line end go to the system in one call, so that the
    // record reaches its file or pipe at once and whole. A record of usual
    // length is copied together with its line end, since a plain write of one
    // piece costs the system less than a gathered write of two.
    static char whole[512];
    struct iovec pieces[2];
    if (line_end && record.size() + 2 <= sizeof whole) {
        std::memcpy(whole, record.data(), record.size());
        whole[record.size()] = '\r';
        whole[record.size() + 1] = '\n';
        record = {whole, record.size() + 2};
        line_end = false;
    }
    pieces[0].iov_base = const_cast<char*>(record.data());
    pieces[0].iov_len = record.size();
    if (!line_end) return write_once(handle, pieces, 1, record.size());
    static const char line_end_bytes[2] = {'\r', '\n'};
    pieces[1].iov_base = const_cast<char*>(line_end_bytes);
    pieces[1].iov_len = 2;
    return write_once(handle, pieces, 2, record.size() + 2);
}

void write_error_text(std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(standard_error, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void close_file(FileHandle handle) {
    if (handle >= 0) ::close(handle);
}

int delete_file(std::string_view path) {
    SystemName name;
    if (int reason = make_system_name(path, name)) return reason;
    return ::unlink(name.text) == 0 ? 0 : errno;
}

bool full_path(std::string_view name, std::string& path) {
    if (name.empty()) return false;
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(name), error);
    if (error) return false;
    path = full.lexically_normal().string();
    return true;
}

bool is_same_file(FileHandle handle, std::string_view path) {
    SystemName name;
    if (make_system_name(path, name) != 0) return false;
    struct stat open_file, named_file;
    if (::fstat(handle, &open_file) != 0 || ::stat(name.text, &named_file) != 0) return false;
    return open_file.st_dev == named_file.st_dev && open_file.st_ino == named_file.st_ino;
}

bool path_exists(std::string_view path) {
    SystemName name;
    if (make_system_name(path, name) != 0) return false;
    struct stat info;
    return ::stat(name.text, &info) == 0;
}

int open_error_number(int reason) {
    switch (reason) {
        case ENOENT:
        case ENOTDIR:
            return error_file_not_found;
        case EEXIST:
            return error_file_exists;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return error_permission_denied;
        case ENXIO:
        case ENODEV:
            return error_no_device;
        case ENAMETOOLONG:
        case EINVAL:  // a name the file system cannot hold, or a zero byte inside it
        case EILSEQ:  // a name not in the file system's character encoding
            return error_file_name;
        default:
            return error_open_failure;
    }
}

void end_process(int status) { ::_exit(status); }

void start_event_thread(void (*on_event)(ConsoleEvent event)) {
    static sigset_t events;
    sigemptyset(&events);
    sigaddset(&events, SIGINT);
    sigaddset(&events, SIGQUIT);
    sigaddset(&events, SIGHUP);
    // Blocked here first, so that the thread started below and every later
    // one inherits the block and only sigwait takes these signals.
    ::pthread_sigmask(SIG_BLOCK, &events, nullptr);
    std::thread([on_event] {
        for (;;) {
            int signal_number = 0;
            if (::sigwait(&events, &signal_number) != 0) continue;
            switch (signal_number) {
                case SIGINT: on_event(control_c); break;
                case SIGQUIT: on_event(control_break); break;
                case SIGHUP: on_event(window_close); break;
                default: break;
            }
        }
    }).detach();
}

int walk_call_stack(void** frames, int capacity) {
    void* all[130];
    if (capacity > 128) capacity = 128;
    int count = ::backtrace(all, capacity + 1);
    // The first frame is this procedure itself.
    if (count <= 1) return 0;
    std::memcpy(frames, all + 1, static_cast<std::size_t>(count - 1) * sizeof(void*));
    return count - 1;
}

CodeLocation locate_code(void* address) {
    CodeLocation location;
    Dl_info info;
    if (::dladdr(address, &info) == 0) return location;
    if (info.dli_fname != nullptr && info.dli_fname[0] != '\0') {
        const char* slash = std::strrchr(info.dli_fname, '/');
        location.image = slash != nullptr ? slash + 1 : info.dli_fname;
    }
    location.routine = info.dli_sname;
    return location;
}

std::size_t readable_routine_name(const char* routine, char* out, std::size_t capacity) {
    if (capacity == 0) return 0;
    int status = 0;
    // The demangler allocates; when memory is short it fails and the name is
    // written as the linker knows it.
    char* readable = abi::__cxa_demangle(routine, nullptr, nullptr, &status);
    const char* name = status == 0 && readable != nullptr ? readable : routine;
    std::size_t length = std::strlen(name);
    if (length > capacity) length = capacity;
    std::memcpy(out, name, length);
    std::free(readable);
    return length;
}

}  // namespace platform
