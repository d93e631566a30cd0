// The unit table: one entry per unit number used, shared between the main
// thread and the thread that takes console control events. The records layer
// alone looks inside it; the rest of the program goes through units.h.
#pragma once

#include <atomic>
#include <cstddef>

#include "platform/files.h"
#include "records/file_name.h"

/// The number of units the table can hold.
inline constexpr int unit_table_size = 16;

struct UnitEntry {
    int number = 0;
    int index = 0;           // the entry's place in the table, from 0 to unit_table_size - 1
    bool in_use = false;     // the entry belongs to `number`
    bool connected = false;
    bool console = false;    // connected to standard input or output, which is never closed
    bool read_only = false;
    std::atomic<bool> busy{false};  // the main thread is reading, writing, opening or closing it
    platform::FileHandle handle = platform::no_handle;
    KeptName path;
    // Input: bytes of the entry's input block read from the system and not yet
    // taken, and the current line when it did not lie whole in the block.
    std::size_t block_start = 0, block_end = 0;
    bool end_marked = false;  // a control-Z line ended the file
    char* line = nullptr;
    std::size_t line_capacity = 0;
};

/// The entry of a unit about to be read or written, marked busy; a unit used
/// without an open is opened first.
UnitEntry* begin_read_or_write(int unit);
/// Ends the use that begin_read_or_write began.
void end_use(UnitEntry& entry);
/// Ends the use and the run with a severe failure naming the unit's file.
[[noreturn]] void fail_in_use(UnitEntry& entry, int error_number);
