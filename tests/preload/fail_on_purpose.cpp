// A library the tests load into the program (LD_PRELOAD) to make chosen
// system calls fail, for failures no real file system gives on demand:
//   POWCONV_FAIL_CLOSE=SUFFIX  close() of a file whose path ends with SUFFIX
//                              closes it, then reports EIO, as a file system
//                              does that finds a deferred write impossible
//   POWCONV_FAIL_THREADS=1     pthread_create() fails with EAGAIN
//   POWCONV_PAUSE_CLOSE=SUFFIX close() of a file whose path ends with SUFFIX
//                              creates the file POWCONV_PAUSE_MARK and then
//                              waits for good, so that a test can interrupt
//                              the program at that point
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function next_definition(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool path_ends_with(int fd, const char* suffix) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0) return false;
    const std::size_t suffix_length = std::strlen(suffix);
    return static_cast<std::size_t>(length) >= suffix_length &&
           std::memcmp(path + length - static_cast<ssize_t>(suffix_length), suffix, suffix_length) == 0;
}

}  // namespace

extern "C" int close(int fd) {
    static const auto real_close = next_definition<int (*)(int)>("close");
    const char* pause_suffix = std::getenv("POWCONV_PAUSE_CLOSE");
    if (pause_suffix != nullptr && *pause_suffix != '\0' && path_ends_with(fd, pause_suffix)) {
        if (const char* mark = std::getenv("POWCONV_PAUSE_MARK")) real_close(::open(mark, O_WRONLY | O_CREAT, 0644));
        for (;;) ::pause();
    }
    const char* suffix = std::getenv("POWCONV_FAIL_CLOSE");
    const bool fail = suffix != nullptr && *suffix != '\0' && path_ends_with(fd, suffix);
    const int result = real_close(fd);
    if (!fail) return result;
    errno = EIO;
    return -1;
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
    static const auto real_create =
        next_definition<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    if (std::getenv("POWCONV_FAIL_THREADS") != nullptr) return EAGAIN;
    return real_create(thread, attributes, start, argument);
}
