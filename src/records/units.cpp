// PROVISIONAL minimal unit layer so that the rest can be built and tested;
// replaced by the full implementation.
#include "records/units.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "records/failure.h"

namespace {

struct Unit {
    int number = 0;
    bool connected = false;
    int fd = -1;
    std::string path;
    std::string line;
    char block[65536];
    size_t block_len = 0, block_pos = 0;
    bool at_eof = false;
};

Unit units[16];

Unit& find_unit(int number) {
    for (Unit& u : units)
        if (u.connected && u.number == number) return u;
    for (Unit& u : units)
        if (!u.connected) {
            u = Unit{};
            u.number = number;
            if (number == console_input_unit) { u.fd = 0; u.connected = true; u.path = "CONIN$"; }
            if (number == console_output_unit) { u.fd = 1; u.connected = true; u.path = "CONOUT$"; }
            return u;
        }
    report_unit_failure(error_open_failure, number);
}

}  // namespace

void open_unit(int unit, std::string_view name, FileStatus status) {
    std::string path(name);
    while (!path.empty() && path.back() == ' ') path.pop_back();
    int fd = status == FileStatus::old_file ? ::open(path.c_str(), O_RDWR)
                                            : ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && status == FileStatus::old_file) fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) report_failure(severity_severe | (errno == ENOENT ? 29 : 30), unit, path);
    Unit& u = find_unit(unit);
    u.connected = true;
    u.fd = fd;
    u.path = path;
}

bool file_exists(std::string_view name) {
    std::string path(name);
    while (!path.empty() && path.back() == ' ') path.pop_back();
    return ::access(path.c_str(), F_OK) == 0;
}

void close_unit(int unit, Disposition disposition) {
    for (Unit& u : units)
        if (u.connected && u.number == unit) {
            ::close(u.fd);
            if (disposition == Disposition::delete_file) ::unlink(u.path.c_str());
            u.connected = false;
        }
}

void close_all_units() {
    for (Unit& u : units)
        if (u.connected && u.fd > 2) ::close(u.fd);
}

bool take_line(int unit, std::string_view& line) {
    Unit& u = find_unit(unit);
    u.line.clear();
    bool any = false;
    for (;;) {
        if (u.block_pos == u.block_len) {
            ssize_t got = ::read(u.fd, u.block, unit == console_input_unit ? 1 : sizeof u.block);
            if (got < 0) report_unit_failure(error_read, unit);
            if (got == 0) break;
            u.block_len = static_cast<size_t>(got);
            u.block_pos = 0;
        }
        char c = u.block[u.block_pos++];
        any = true;
        if (c == '\n') break;
        u.line.push_back(c);
    }
    if (!any) return false;
    if (!u.line.empty() && u.line.back() == '\r') u.line.pop_back();
    if (u.line == "\x1a") return false;
    line = u.line;
    return true;
}

void put_record(int unit, std::string_view record, bool line_end) {
    Unit& u = find_unit(unit);
    std::string out(record);
    if (line_end) out += "\r\n";
    if (::write(u.fd, out.data(), out.size()) != static_cast<ssize_t>(out.size()))
        report_unit_failure(error_write, unit);
}

std::string_view unit_file_name(int unit) {
    for (Unit& u : units)
        if (u.connected && u.number == unit) return u.path;
    return "\"Unknown\"";
}
