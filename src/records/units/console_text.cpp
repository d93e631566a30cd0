// Text for the console, written at once or collected in a worker.
#include "records/units/console_text.h"

#include <charconv>
#include <mutex>

#include "platform/files.h"
#include "records/unit_table/unit_table.h"
#include "records/units/record_output.h"

namespace {

// The thread that takes console control events writes its report here too,
// while the main thread may be writing a line.
std::mutex collection_lock;
bool collecting = false;
std::string collected;
std::string waiting;  // messages made and not yet written

// Adds the text to what is collected, in a worker; false elsewhere, where
// it is to be written at once.
bool collect(std::string_view text) {
    std::lock_guard<std::mutex> hold(collection_lock);
    if (collecting) collected.append(text);
    return collecting;
}

}  // namespace

void put_console_output(std::string_view text) {
    if (!collect(text)) put_record(console_output_unit, text, false);
}

void put_error_text(std::string_view text) {
    if (!collect(text)) platform::write_error_text(text);
}

void collect_console_text() {
    std::lock_guard<std::mutex> hold(collection_lock);
    collecting = true;
}

void pass_on_collected_text(std::uint32_t status) {
    {
        std::lock_guard<std::mutex> hold(collection_lock);
        if (!collecting) return;
        append_message(waiting, status, collected);
        collected.clear();
    }
    if (status != 0) send_passed_on_text();
}

void send_passed_on_text() {
    std::lock_guard<std::mutex> hold(collection_lock);
    if (waiting.empty()) return;
    // The process that reads them sees a message cut short as the end of a
    // worker that ended without passing on its outcome.
    platform::write_record_bytes(platform::console_output(), waiting, false);
    waiting.clear();
}

void append_message(std::string& out, std::uint32_t number, std::string_view text) {
    out.append(std::to_string(number)).append(" ").append(std::to_string(text.size())).append("\n").append(text);
}

bool take_message(std::string& received, std::uint32_t& number, std::string& text) {
    const std::size_t line_end = received.find('\n');
    if (line_end == std::string::npos) return false;
    const char* const header = received.data();
    std::size_t length = 0;
    const auto [number_end, number_error] = std::from_chars(header, header + line_end, number);
    if (number_error != std::errc{} || number_end == header + line_end || *number_end != ' ') return false;
    const auto [length_end, length_error] = std::from_chars(number_end + 1, header + line_end, length);
    if (length_error != std::errc{} || length_end != header + line_end) return false;
    if (received.size() - (line_end + 1) < length) return false;
    text.assign(received, line_end + 1, length);
    received.erase(0, line_end + 1 + length);
    return true;
}
