// The parts of running the program that are the same on every system; the
// starting itself is in posix/ and windows/.
#include "support/program_run.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool path_exists(const std::string& path) {
    // The name itself, not what a link points to.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}
