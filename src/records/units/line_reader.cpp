// The line reader: a unit's input split into lines, block by block from a
// file and byte by byte from the console.
#include "records/units/line_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "records/errors/runtime_errors.h"
#include "records/unit_table/unit_table.h"
#include "records/units/units.h"

detail::InputBlock detail::input_blocks[unit_table_size];

namespace {

using namespace detail;

constexpr std::size_t first_line_capacity = 256;

// Makes room for `needed` bytes in the unit's line, doubling its size.
bool grow_line(UnitEntry& entry, std::size_t needed) {
    if (needed <= entry.line_capacity) return true;
    std::size_t capacity = entry.line_capacity == 0 ? first_line_capacity : entry.line_capacity;
    while (capacity < needed) {
        if (capacity > SIZE_MAX / 2) return false;
        capacity *= 2;
    }
    char* line = static_cast<char*>(std::realloc(entry.line, capacity));
    if (line == nullptr) return false;
    entry.line = line;
    entry.line_capacity = capacity;
    return true;
}

}  // namespace

bool detail::read_line_in_general(UnitEntry& entry, std::string_view& line) {
    if (entry.end_marked) {
        end_use(entry);
        return false;
    }
    char* const block = block_of(entry);
    std::size_t length = 0;
    bool any_byte = false, line_feed = false;
    // The console is read one byte at a time, so that lines typed ahead stay
    // with the system for later reads and for other programs.
    const std::size_t read_size = entry.console ? 1 : block_size;
    while (!line_feed) {
        if (entry.block_start == entry.block_end) {
            long got = platform::read_bytes(entry.handle, block, read_size);
            if (got < 0) fail_in_use(entry, error_read);
            if (got == 0) break;
            entry.block_start = 0;
            entry.block_end = static_cast<std::size_t>(got);
        }
        const char* const start = block + entry.block_start;
        const std::size_t available = entry.block_end - entry.block_start;
        const void* const found = std::memchr(start, '\n', available);
        std::size_t copied = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - start)
                                             : available;
        if (!grow_line(entry, length + copied + 1)) fail_in_use(entry, error_record_too_long);
        std::memcpy(entry.line + length, start, copied);
        length += copied;
        entry.block_start += copied;
        any_byte = true;
        if (found != nullptr) {
            ++entry.block_start;
            line_feed = true;
        }
    }
    if (!any_byte) {
        end_use(entry);
        return false;
    }
    return finish_line(entry, entry.line, length, line_feed, line);
}

