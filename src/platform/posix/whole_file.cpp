// Reading a whole file over a POSIX descriptor.
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/refusal.h"
#include "platform/posix/system_name.h"

namespace platform {

namespace {

WholeFile refused_for(int reason) { return {WholeFileOutcome::refused, refusal_of(reason)}; }

}  // namespace

WholeFile read_whole_file(std::string_view path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    SystemName name;
    if (int reason = make_system_name(path, name)) return refused_for(reason);
    int descriptor;
    // Without waiting: a pipe would otherwise hold the open until a writer came.
    do descriptor = ::open(name.text, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return refused_for(errno);

    WholeFile result;
    struct stat info;
    if (::fstat(descriptor, &info) != 0) {
        result = refused_for(errno);
    } else if (S_ISDIR(info.st_mode)) {
        result = refused_for(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        result.outcome = WholeFileOutcome::not_a_file;
    } else if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > limit) {
        result.outcome = WholeFileOutcome::too_large;
    } else {
        // The size is where reading starts; a file whose size the system does
        // not know (a file of /proc) or that grows is read on in
        // blocks until its end, never past the limit. One byte more than the
        // size lets the read that finds the end take place without a block
        // more, whose clearing would cost more than reading the file.
        bytes.resize(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0) + 1);
        std::size_t have = 0;
        for (;;) {
            if (have == bytes.size()) {
                if (bytes.size() > limit) {
                    result.outcome = WholeFileOutcome::too_large;
                    break;
                }
                bytes.resize(bytes.size() + 65536);
            }
            const ssize_t got = ::read(descriptor, bytes.data() + have, bytes.size() - have);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.outcome = WholeFileOutcome::read_failed;
                break;
            }
            if (got == 0) break;
            have += static_cast<std::size_t>(got);
        }
        bytes.resize(have);
        if (have > limit) result.outcome = WholeFileOutcome::too_large;
    }
    ::close(descriptor);
    if (result.outcome != WholeFileOutcome::read) bytes.clear();
    return result;
}

}  // namespace platform
