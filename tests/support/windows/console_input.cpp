// The console input of a death test's child, taken from a file on Windows:
// the program reads the standard input handle, which is replaced.
#include <windows.h>

#include <stdexcept>

#include "support/unit_input.h"

void feed_console(std::string_view text) {
    const std::string path = write_temp_file(text);
    // The file goes when the handle is closed, at the latest when the process ends.
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE || !::SetStdHandle(STD_INPUT_HANDLE, file))
        throw std::runtime_error("cannot redirect standard input");
}
