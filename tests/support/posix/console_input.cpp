// The console input of a death test's child, taken from a file on a POSIX system.
#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "support/unit_input.h"

void feed_console(std::string_view text) {
    const std::string path = write_temp_file(text);
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0) throw std::runtime_error("cannot redirect standard input");
    ::close(fd);
    ::unlink(path.c_str());
}
