#include "support/unit_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "records/units.h"

namespace {

std::string write_temp_file(std::string_view text) {
    static int counter = 0;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
        ("powconv-unit-input-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

}  // namespace

void feed_unit(std::string_view text, int unit) {
    close_unit(unit, Disposition::delete_file);
    open_unit(unit, write_temp_file(text), FileStatus::old_file);
}

void feed_console(std::string_view text) {
    const std::string path = write_temp_file(text);
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0) throw std::runtime_error("cannot redirect standard input");
    ::close(fd);
    ::unlink(path.c_str());
}

void UnitInput::TearDown() { close_unit(test_unit, Disposition::delete_file); }
