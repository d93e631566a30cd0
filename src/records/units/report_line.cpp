// The text of a failure report: the report line naming the failure and the
// call-stack listing after it, written to the error stream.
#include "records/units/report_line.h"

#include <charconv>
#include <cstddef>
#include <cstring>

#include "platform/call_stack.h"
#include "platform/files.h"
#include "records/errors/runtime_errors.h"

namespace {

constexpr std::string_view report_tag = "powconv";

struct Message {
    int number;
    std::string_view text;
};

// %d stands for the unit number, %s for the file name (the event's name for 200).
constexpr Message message_table[] = {
    {error_permission_denied, "permission to access file denied, unit %d, file %s"},
    {error_file_exists, "cannot overwrite existing file, unit %d, file %s"},
    {error_record_too_long, "input record too long, unit %d, file %s"},
    {error_end_of_file, "end-of-file during read, unit %d, file %s"},
    {error_close, "CLOSE error, unit %d, file %s"},
    {error_file_not_found, "file not found, unit %d, file %s"},
    {error_open_failure, "open failure, unit %d, file %s"},
    {error_write, "error during write, unit %d, file %s"},
    {error_read, "error during read, unit %d, file %s"},
    {error_no_device, "no such device, unit %d, file %s"},
    {error_file_name, "file name specification error, unit %d, file %s"},
    {error_open_close_parameters, "inconsistent OPEN/CLOSE parameters, unit %d, file %s"},
    {error_syntax, "list-directed I/O syntax error, unit %d, file %s"},
    {error_input_conversion, "input conversion error, unit %d, file %s"},
    {error_point_limit, "point limit of 40000 exceeded, unit %d, file %s"},
    {error_console_event, "program aborting due to %s event"},
};

constexpr std::string_view unlisted_message = "run-time error, unit %d, file %s";

std::string_view message_text(int number) {
    for (const Message& message : message_table)
        if (message.number == number) return message.text;
    return unlisted_message;
}

// Report lines are built in static storage: a report may be due to a lack of memory.
struct LineBuffer {
    char text[2048];
    std::size_t length = 0;

    void add(std::string_view part) {
        std::size_t room = sizeof text - length;
        if (part.size() > room) part = part.substr(0, room);
        std::memcpy(text + length, part.data(), part.size());
        length += part.size();
    }
    void add_number(long long value, int base = 10, int min_digits = 1) {
        char digits[32];
        std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value, base);
        for (long long pad = min_digits - (end.ptr - digits); pad > 0; --pad) add("0");
        add({digits, static_cast<std::size_t>(end.ptr - digits)});
    }
    void pad_to(std::size_t column) {
        if (length >= column) {
            add(" ");
            return;
        }
        while (length < column) add(" ");
    }
    std::string_view view() const { return {text, length}; }
};

LineBuffer report_line;
LineBuffer listing_line;

std::string_view severity_word(std::uint32_t status_word) {
    switch (status_word >> 30) {
        case 3: return "severe";
        case 2: return "error";
        default: return "info";
    }
}

}  // namespace

void write_report_line(std::uint32_t status_word, int unit, std::string_view file_name) {
    int number = static_cast<int>(status_word & 0xFFFFu);
    LineBuffer& line = report_line;
    line.length = 0;
    line.add(report_tag);
    line.add(": ");
    line.add(severity_word(status_word));
    line.add(" (");
    line.add_number(number);
    line.add("): ");
    std::string_view text = message_text(number);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
            line.add_number(unit);
            ++i;
        } else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            line.add(file_name);
            ++i;
        } else {
            line.add(text.substr(i, 1));
        }
    }
    // The line end is kept even when a very long name filled the buffer.
    if (line.length > sizeof line.text - 2) line.length = sizeof line.text - 2;
    line.add("\r\n");
    platform::write_error_text(line.view());
}

namespace {

// Column starts of the call-stack listing.
constexpr std::size_t pc_column = 19;
constexpr std::size_t routine_column = 37;
constexpr std::size_t line_column = 56;
constexpr std::size_t source_column = 68;

// A routine's name without its parameter list and qualifiers, to keep the
// listing readable: "open_unit(int, ...)" becomes "open_unit".
std::string_view without_parameters(std::string_view name) {
    std::size_t close = name.rfind(')');
    if (close == std::string_view::npos) return name;
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (name[i] == ')') ++depth;
        if (name[i] == '(' && --depth == 0) return i > 0 ? name.substr(0, i) : name;
    }
    return name;
}

void write_call_stack_listing() {
    LineBuffer& line = listing_line;
    line.length = 0;
    line.add("Image");
    line.pad_to(pc_column);
    line.add("PC");
    line.pad_to(routine_column);
    line.add("Routine");
    line.pad_to(line_column);
    line.add("Line");
    line.pad_to(source_column);
    line.add("Source\r\n");
    platform::write_error_text(line.view());

    void* frames[64];
    int count = platform::walk_call_stack(frames, 64);
    // Leave out this procedure: the listing starts at the one that reported.
    for (int i = 1; i < count; ++i) {
        // A return address may lie just past the end of its routine, when the
        // call was the routine's last instruction; the byte before it does not.
        platform::CodeLocation where = platform::locate_code(static_cast<char*>(frames[i]) - 1);
        line.length = 0;
        line.add(where.image != nullptr ? where.image : "Unknown");
        line.pad_to(pc_column);
        line.add_number(static_cast<long long>(reinterpret_cast<std::uintptr_t>(frames[i])), 16, 16);
        line.pad_to(routine_column);
        if (where.routine != nullptr) {
            char name[512];
            line.add(without_parameters({name, platform::readable_routine_name(where.routine, name, sizeof name)}));
        } else {
            line.add("Unknown");
        }
        line.pad_to(line_column);
        line.add("Unknown");
        line.pad_to(source_column);
        line.add("Unknown\r\n");
        platform::write_error_text(line.view());
    }
}

}  // namespace

void write_failure_report(std::uint32_t status_word, int unit, std::string_view file_name) {
    write_report_line(status_word, unit, file_name);
    if (status_word >> 30 == 3) write_call_stack_listing();
}

