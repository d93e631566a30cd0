// The unit table: one entry per unit number used, shared between the main
// thread and the thread that handles console control events. It keeps the
// entries and their connections and returns what happened; turning a
// failure into a report is left to the units above it.
#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>

#include "platform/files.h"
#include "records/unit_table/file_name.h"

/// The units of the console's input and output.
inline constexpr int console_input_unit = -4;
inline constexpr int console_output_unit = -1;
/// The unit the dialogue reads NAME.dat from.
inline constexpr int input_unit = 21;

/// How reports name the file of a unit that is not connected.
inline constexpr std::string_view unknown_file_name = "\"Unknown\"";

/// The number of units the table can hold.
inline constexpr int unit_table_size = 16;

/// One unit's entry: its connection and its input state.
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
    // used, and the current line when it did not lie whole in the block.
    std::size_t block_start = 0, block_end = 0;
    bool end_marked = false;  // a control-Z line ended the file
    char* line = nullptr;
    std::size_t line_capacity = 0;
};

namespace detail {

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

/// The general path of try_begin_transfer.
UnitEntry* try_begin_transfer_in_general(int unit);

}  // namespace detail

/// The entry of a connected unit about to be read or written, marked busy
/// without taking the lock; waits for the end when the run is ending. Null
/// when the unit has no entry or is not connected. The quick path, the
/// connected unit of the last read or write with the run not ending, is
/// inline: every record read or written passes here.
inline UnitEntry* try_begin_transfer(int unit) {
    UnitEntry* const entry = detail::last_transfer;
    if (entry != nullptr && entry->number == unit) {
        entry->busy.store(true);
        if (!detail::units_ending.load() && entry->connected) return entry;
    }
    return detail::try_begin_transfer_in_general(unit);
}

/// Ends the use that try_begin_transfer, try_begin_use or try_begin_close began.
inline void end_use(UnitEntry& entry) { entry.busy.store(false, std::memory_order_release); }

/// Marks the unit's entry busy under the lock, making one when the unit has
/// none; a console unit is connected on its first use. Null when the table is full.
UnitEntry* try_begin_use(int unit);
/// The entry of a connected unit, marked busy for its close; null, with
/// nothing marked, when the unit is not connected.
UnitEntry* try_begin_close(int unit);
/// True when the unit is no console unit and is not connected: a read or
/// write opens it on its default file first.
bool needs_default_open(int unit);
/// True when a unit other than the console is connected to a file of that kept name.
bool name_connected(const KeptName& name);
/// True when a unit other than the console is connected to any file.
bool any_file_connected();

/// Connects the busy entry to the file just opened, under its kept name.
void connect(UnitEntry& entry, const platform::OpenResult& opened, const KeptName& name);
/// Closes the entry's file unless it is the console; false when the system
/// reports that the close failed. The entry is unconnected either way.
bool disconnect(UnitEntry& entry);

/// Locks the unit table for the calling thread until the process ends, so that
/// no other thread starts a read, write, open or close while the run is ending.
/// A thread calls it once, on its way to ending the process.
void hold_units_for_end();
/// Closes every connected unit and keeps its file, passing over a unit that is
/// busy in a read or write; only after hold_units_for_end. False when a close
/// failed, with the first such unit.
bool close_all_units(int& failed_unit);

/// The unit's file as failure reports name it: CONIN$, CONOUT$, a full path or "Unknown".
std::string_view unit_file_name(int unit);
