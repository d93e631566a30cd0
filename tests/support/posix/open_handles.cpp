/*
 * Counts the entries in /proc/self/fd, one per descriptor the process holds.
 */
#include "support/open_handles.h"

#include <filesystem>
#include <iterator>

int open_handle_count() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return static_cast<int>(std::distance(begin(fds), end(fds)));
}
