// Records going out in blocks: a block handed to the system when it is full.
#include "records/units/record_output.h"

detail::OutputBlock detail::output_blocks[unit_table_size];

bool detail::put_record_past_block(UnitEntry& entry, std::string_view record, bool line_end) {
    if (!write_output_block(entry)) return false;
    // A record longer than a whole block goes out by itself.
    const std::size_t length = record.size();
    if (length > sizeof(OutputBlock::bytes) - 2) return platform::write_record_bytes(entry.handle, record, line_end);
    char* const start = output_blocks[entry.index].bytes;
    std::memcpy(start, record.data(), length);
    if (line_end) std::memcpy(start + length, "\r\n", 2);
    entry.block_used = length + (line_end ? 2 : 0);
    return true;
}

bool write_output_block(UnitEntry& entry) {
    if (entry.block_used == 0) return true;
    const std::string_view block(detail::output_blocks[entry.index].bytes, entry.block_used);
    entry.block_used = 0;
    return platform::write_record_bytes(entry.handle, block, false);
}
