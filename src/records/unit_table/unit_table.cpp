// The unit table: entries made, connected to files and disconnected, and the
// handshake with the thread that ends the run on a console control event.
#include "records/unit_table/unit_table.h"

#include <mutex>

#include "platform/process.h"

// An entry, once made, keeps its number for the whole run, so the entry of
// the last transfer stays the entry of that unit.
UnitEntry* detail::last_transfer = nullptr;
std::atomic<bool> detail::units_ending{false};

namespace {

using detail::last_transfer;
using detail::units_ending;

constexpr std::string_view console_input_name = "CONIN$";
constexpr std::string_view console_output_name = "CONOUT$";

UnitEntry unit_table[unit_table_size];

// The table is shared with the thread that handles console control events.
// The main thread holds the lock only to make an entry or change its state;
// while it reads or writes it marks the entry busy instead, so that the
// ending thread, which holds the lock until the process ends, can close
// every other unit meanwhile. No code that runs under the lock reports a
// failure or ends the run, and a thread takes the lock for good only once,
// on its way to the end: a plain mutex is enough.
std::mutex table_lock;

// Waits until the thread that is ending the run ends the process.
void wait_if_ending() {
    if (units_ending.load()) std::lock_guard<std::mutex> hold(table_lock);
}

bool is_console(int unit) { return unit == console_input_unit || unit == console_output_unit; }

UnitEntry* find_entry(int unit) {
    for (UnitEntry& entry : unit_table)
        if (entry.in_use && entry.number == unit) return &entry;
    return nullptr;
}

void attach_console(UnitEntry& entry) {
    entry.connected = true;
    entry.console = true;
    entry.read_only = entry.number == console_input_unit;
    entry.handle = entry.number == console_input_unit ? platform::console_input() : platform::console_output();
    entry.path.assign(entry.number == console_input_unit ? console_input_name : console_output_name);
    entry.block_start = entry.block_end = 0;
    entry.end_marked = false;
}

}  // namespace

// Finds the entry without the lock: entries are made and numbered only by
// the main thread, so finding one needs none.
UnitEntry* detail::try_begin_transfer_in_general(int unit) {
    UnitEntry* entry = last_transfer != nullptr && last_transfer->number == unit ? last_transfer : find_entry(unit);
    if (entry == nullptr) return nullptr;
    last_transfer = entry;
    entry->busy.store(true);
    wait_if_ending();
    if (entry->connected) return entry;
    entry->busy.store(false, std::memory_order_release);
    return nullptr;
}

UnitEntry* try_begin_use(int unit) {
    // The first use of any unit makes its entry here, so the process is
    // prepared before any file or console is touched.
    platform::prepare_process();
    std::lock_guard<std::mutex> hold(table_lock);
    UnitEntry* entry = find_entry(unit);
    if (entry == nullptr) {
        for (UnitEntry& free_entry : unit_table)
            if (!free_entry.in_use) {
                entry = &free_entry;
                break;
            }
        if (entry == nullptr) return nullptr;
        entry->in_use = true;
        entry->index = static_cast<int>(entry - unit_table);
        entry->number = unit;
        entry->connected = false;
    }
    if (!entry->connected && is_console(unit)) attach_console(*entry);
    entry->busy.store(true);
    return entry;
}

UnitEntry* try_begin_close(int unit) {
    std::lock_guard<std::mutex> hold(table_lock);
    UnitEntry* const entry = find_entry(unit);
    if (entry == nullptr || !entry->connected) return nullptr;
    entry->busy.store(true);
    return entry;
}

bool needs_default_open(int unit) {
    if (is_console(unit)) return false;
    std::lock_guard<std::mutex> hold(table_lock);
    const UnitEntry* entry = find_entry(unit);
    return entry == nullptr || !entry->connected;
}

bool name_connected(const KeptName& name) {
    std::lock_guard<std::mutex> hold(table_lock);
    for (const UnitEntry& entry : unit_table)
        if (entry.in_use && entry.connected && !entry.console && entry.path.view() == name.view()) return true;
    return false;
}

bool any_file_connected() {
    std::lock_guard<std::mutex> hold(table_lock);
    for (const UnitEntry& entry : unit_table)
        if (entry.in_use && entry.connected && !entry.console) return true;
    return false;
}

void connect(UnitEntry& entry, const platform::OpenResult& opened, const KeptName& name) {
    entry.handle = opened.handle;
    entry.read_only = opened.read_only;
    entry.console = false;
    entry.path = name;
    entry.block_start = entry.block_end = 0;
    entry.end_marked = false;
    entry.connected = true;
}

bool disconnect(UnitEntry& entry) {
    const bool closed = entry.console || platform::close_file(entry.handle);
    entry.handle = platform::no_handle;
    entry.connected = false;
    entry.console = false;
    entry.read_only = false;
    entry.block_start = entry.block_end = 0;
    return closed;
}

void hold_units_for_end() {
    units_ending.store(true);
    table_lock.lock();
}

bool close_all_units(int& failed_unit) {
    bool all_closed = true;
    // The busy mark is looked at before anything else of an entry: the main
    // thread changes an entry only while it is marked busy.
    for (UnitEntry& entry : unit_table) {
        if (!entry.in_use || entry.busy.load() || !entry.connected) continue;
        if (!disconnect(entry) && all_closed) {
            all_closed = false;
            failed_unit = entry.number;
        }
    }
    return all_closed;
}

std::string_view unit_file_name(int unit) {
    if (unit == console_input_unit) return console_input_name;
    if (unit == console_output_unit) return console_output_name;
    std::lock_guard<std::mutex> hold(table_lock);
    const UnitEntry* entry = find_entry(unit);
    if (entry == nullptr || !entry->connected) return unknown_file_name;
    return entry->path.view();
}
