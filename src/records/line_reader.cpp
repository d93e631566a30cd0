// The line reader: a unit's input split into lines, block by block from a
// file and byte by byte from the console.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "records/runtime_errors.h"
#include "records/unit_table.h"
#include "records/units.h"

namespace {

constexpr std::size_t block_size = 64 * 1024;  // bytes a file is read in at a time
constexpr std::size_t first_line_capacity = 256;

// The input blocks live apart from the table and have no initial value, so
// that a block takes memory only once a unit reads into it (the table itself
// has non-zero initial values and is loaded whole with the program).
struct InputBlock {
    char bytes[block_size];
};
InputBlock input_blocks[unit_table_size];

char* block_of(const UnitEntry& entry) { return input_blocks[entry.index].bytes; }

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

// What take_line makes of a line of `length` characters at `text`, ended by a
// line feed when `line_feed` is set: a carriage return before the line feed
// is dropped, and a line holding only control-Z marks the end of the file.
[[gnu::always_inline]] inline bool finish_line(UnitEntry& entry, const char* text, std::size_t length, bool line_feed,
                                               std::string_view& line) {
    if (line_feed && length > 0 && text[length - 1] == '\r') --length;
    // What follows the mark in a file is never read; on the console, later
    // typing is read again.
    const bool end_mark = length == 1 && text[0] == '\x1a';
    if (end_mark && !entry.console) entry.end_marked = true;
    end_use(entry);
    if (end_mark) return false;
    line = std::string_view(text, length);
    return true;
}

// take_line when the line does not lie whole in the block: the rest of the
// line is gathered in the unit's line as blocks are read. Kept out of line,
// so that the usual road has nothing to save.
[[gnu::noinline]] bool take_line_from_blocks(UnitEntry& entry, std::string_view& line) {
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
        std::size_t taken = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - start)
                                             : available;
        if (!grow_line(entry, length + taken + 1)) fail_in_use(entry, error_record_too_long);
        std::memcpy(entry.line + length, start, taken);
        length += taken;
        entry.block_start += taken;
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

}  // namespace

bool take_line(int unit, std::string_view& line) {
    UnitEntry* entry = begin_read_or_write(unit);
    // Usually the whole line already lies in the block: it is taken from there
    // as it stands, and stays there until the next take for the unit.
    if (!entry->end_marked) {
        const char* const start = block_of(*entry) + entry->block_start;
        const std::size_t available = entry->block_end - entry->block_start;
        const void* const found = available > 0 ? std::memchr(start, '\n', available) : nullptr;
        if (found != nullptr) {
            const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
            entry->block_start += length + 1;
            return finish_line(*entry, start, length, true, line);
        }
    }
    return take_line_from_blocks(*entry, line);
}
