// Records going out: to the system one record at a time, or gathered into
// large blocks for a unit opened to be written in blocks.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/files.h"
#include "records/errors/runtime_errors.h"
#include "records/units/units.h"

namespace detail {

/// The output blocks, one for each entry of the unit table: the records of a
/// unit written in blocks wait here until the block is full or the unit is
/// closed. Like the input blocks they have no initial value, so that a block
/// takes memory only once a unit writes into it.
struct OutputBlock {
    char bytes[64 * 1024];
};
extern OutputBlock output_blocks[unit_table_size];

/// The general path of put_record for a unit written in blocks: a record that
/// does not fit in what is left of the block. False when a write fails.
bool put_record_past_block(UnitEntry& entry, std::string_view record, bool line_end);

}  // namespace detail

/// Puts one finished record out to the unit: the record, followed by CR LF
/// when `line_end`. A unit written record by record hands it to the system at
/// once, in one call; a unit written in blocks adds it to its block. Inline,
/// since the writers put out every record of every file through it.
inline void put_record(int unit, std::string_view record, bool line_end) {
    UnitEntry* entry = begin_read_or_write(unit);
    bool written;
    if (!entry->in_blocks) {
        written = platform::write_record_bytes(entry->handle, record, line_end);
    } else if (const std::size_t size = record.size() + (line_end ? 2 : 0);
               size <= sizeof detail::OutputBlock::bytes - entry->block_used) {
        char* const end = detail::output_blocks[entry->index].bytes + entry->block_used;
        std::memcpy(end, record.data(), record.size());
        if (line_end) std::memcpy(end + record.size(), "\r\n", 2);
        entry->block_used += size;
        written = true;
    } else {
        written = detail::put_record_past_block(*entry, record, line_end);
    }
    if (!written) fail_in_use(*entry, error_write);
    end_use(*entry);
}

/// Hands what waits in the block of a unit written in blocks to the system;
/// false when the write fails. Nothing happens for a unit written record by record.
bool write_output_block(UnitEntry& entry);
