// The line reader: a unit's input split into lines, block by block from a
// file and byte by byte from the console. The quick path of read_line, a
// line that lies whole in the block already read, is inline here: the
// readers read every line through it.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "records/units/units.h"

namespace detail {

/// Bytes a file is read in at a time.
inline constexpr std::size_t block_size = 64 * 1024;

/// The input blocks, one for each entry of the unit table. They live apart
/// from the table and have no initial value, so that a block takes memory
/// only once a unit reads into it (the table itself has non-zero initial
/// values and is loaded whole with the program).
struct InputBlock {
    char bytes[block_size];
};
extern InputBlock input_blocks[unit_table_size];

/// The input block of a unit's entry.
inline char* block_of(const UnitEntry& entry) { return input_blocks[entry.index].bytes; }

/// What read_line makes of a line of `length` characters at `text`, ended by
/// a line feed when `line_feed` is set: a carriage return before the line
/// feed is dropped, and a line holding only control-Z marks the end of the
/// file.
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

/// The general path of read_line, for a line that does not lie whole in the
/// block: the rest of the line is gathered in the unit's line as blocks are read.
bool read_line_in_general(UnitEntry& entry, std::string_view& line);

}  // namespace detail

/// Reads the unit's next line (without its line end) into `line`; false at end of file.
/// The line stays valid until the next call for the same unit.
inline bool read_line(int unit, std::string_view& line) {
    using namespace detail;
    UnitEntry* entry = begin_read_or_write(unit);
    // Usually the whole line already lies in the block: it is used from there
    // as it stands, and stays there until the next read of the unit.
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
    return read_line_in_general(*entry, line);
}
