// The unit table: one entry per unit number used, shared between the main
// thread and the thread that takes console control events. The records layer
// alone looks inside it; the rest of the program goes through units.h.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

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

namespace unit_table_parts {

/// The entry a read or write used last; reads and writes come in long runs
/// on one unit. Only the main thread sets it.
extern UnitEntry* last_transfer;

/// Set once the run is ending, before the lock of the table is taken for
/// good. A read or write of a connected unit takes no lock: it marks its
/// entry busy and then looks at this mark, while the ending thread sets the
/// mark and then looks at the busy marks (both sequentially consistent). So
/// either the read or write sees the run ending and waits for the end, or
/// the ending thread sees the entry busy and leaves it alone; never neither.
extern std::atomic<bool> units_ending;

/// begin_read_or_write for any case but the usual one.
UnitEntry* begin_other_read_or_write(int unit);

}  // namespace unit_table_parts

/// The entry of a unit about to be read or written, marked busy; a unit used
/// without an open is opened first. The usual road, the connected unit of the
/// last read or write with the run not ending, is inline: every record read
/// or written passes here.
inline UnitEntry* begin_read_or_write(int unit) {
    using namespace unit_table_parts;
    UnitEntry* const entry = last_transfer;
    if (entry != nullptr && entry->number == unit) {
        entry->busy.store(true);
        if (!units_ending.load() && entry->connected) return entry;
    }
    return begin_other_read_or_write(unit);
}

/// The lock of the unit table, for records-layer work that must not be cut
/// short by the end of the run on a console event.
std::recursive_mutex& unit_table_lock();

/// Ends the use that begin_read_or_write began.
inline void end_use(UnitEntry& entry) { entry.busy.store(false, std::memory_order_release); }
/// Ends the use and the run with a severe failure naming the unit's file.
[[noreturn]] void fail_in_use(UnitEntry& entry, int error_number);
