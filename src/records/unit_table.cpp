// The unit table: units made, connected to files and disconnected, and the
// handshake with the thread that ends the run on a console control event.
#include "records/unit_table.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/paths.h"
#include "platform/process.h"
#include "records/failure_report.h"
#include "records/units.h"

// An entry, once made, keeps its number for the whole run, so the entry of
// the last transfer stays the entry of that unit.
UnitEntry* unit_table_parts::last_transfer = nullptr;
std::atomic<bool> unit_table_parts::units_ending{false};

namespace {

using unit_table_parts::last_transfer;
using unit_table_parts::units_ending;

constexpr std::string_view console_input_name = "CONIN$";
constexpr std::string_view console_output_name = "CONOUT$";

UnitEntry unit_table[unit_table_size];

// The table is shared with the thread that takes console control events. The
// main thread holds the lock only to make an entry or change its state; while
// it reads or writes it marks the entry busy instead, so that the event thread,
// which holds the lock until the process ends, can close every other unit
// meanwhile. Recursive, because a failure report taken while the lock is held
// locks it again.
std::recursive_mutex table_lock;


// Waits until the thread that is ending the run ends the process. When this
// thread itself holds the lock (it is making a failure report), it goes on.
void wait_if_ending() {
    if (units_ending.load()) std::lock_guard<std::recursive_mutex> hold(table_lock);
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

// Marks the unit's entry busy, making one when the unit has none; a console
// unit is connected on its first use. Null when the table is full.
UnitEntry* begin_use(int unit) {
    // The first use of any unit makes its entry here, so the process is
    // prepared before any file or console is touched.
    platform::prepare_process();
    std::lock_guard<std::recursive_mutex> hold(table_lock);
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

// The road of every read and write: marks the entry of a connected unit busy
// without taking the lock (see units_ending). Null when the unit has no entry
// yet or is not connected; the caller then takes the road with the lock.
// Entries are made and numbered only by this thread, so finding one needs no lock.
UnitEntry* begin_transfer(int unit) {
    UnitEntry* entry = last_transfer != nullptr && last_transfer->number == unit ? last_transfer : find_entry(unit);
    if (entry == nullptr) return nullptr;
    last_transfer = entry;
    entry->busy.store(true);
    wait_if_ending();
    if (entry->connected) return entry;
    entry->busy.store(false, std::memory_order_release);
    return nullptr;
}

// Closes the entry's file unless it is the console; false when the system
// reports that the close failed. The entry is unconnected either way.
bool disconnect(UnitEntry& entry) {
    const bool closed = entry.console || platform::close_file(entry.handle);
    entry.handle = platform::no_handle;
    entry.connected = false;
    entry.console = false;
    entry.read_only = false;
    entry.block_start = entry.block_end = 0;
    return closed;
}

// The file a unit is opened on when it is used without an open.
void open_by_default(int unit) {
    const std::string name = "fort." + std::to_string(unit);
    open_unit(unit, name, file_exists(name) ? FileStatus::old_file : FileStatus::new_file);
}

bool needs_default_open(int unit) {
    if (is_console(unit)) return false;
    std::lock_guard<std::recursive_mutex> hold(table_lock);
    UnitEntry* entry = find_entry(unit);
    return entry == nullptr || !entry->connected;
}

}  // namespace

// begin_read_or_write for any unit but the connected one used last: finds
// the entry, opens the unit by default when it needs it, and waits when the
// run is ending.
UnitEntry* unit_table_parts::begin_other_read_or_write(int unit) {
    if (UnitEntry* entry = begin_transfer(unit)) return entry;
    if (needs_default_open(unit)) open_by_default(unit);
    UnitEntry* entry = begin_use(unit);
    if (entry == nullptr) report_failure(severity_severe | error_open_failure, unit, unknown_file_name);
    return entry;
}

void fail_in_use(UnitEntry& entry, int error_number) {
    end_use(entry);
    report_unit_failure(error_number, entry.number);
}

void open_unit(int unit, std::string_view name, FileStatus status) {
    // The system is asked for the name as typed, relative to the current
    // directory; the full path is what the table keeps and reports show.
    const std::string_view system_name = trimmed_name(name);
    KeptName file;
    make_kept_name(system_name, file);
    UnitEntry* entry = begin_use(unit);
    if (entry == nullptr) report_failure(severity_severe | error_open_failure, unit, file.view());
    if (entry->connected) {
        // Opening a unit on the file it is already connected to keeps the
        // connection and its position.
        if (!entry->console && platform::is_same_file(entry->handle, system_name)) {
            end_use(*entry);
            return;
        }
        if (!disconnect(*entry)) fail_in_use(*entry, error_close);
    }
    platform::OpenResult opened = status == FileStatus::old_file ? platform::open_existing_file(system_name)
                                                                 : platform::create_new_file(system_name);
    if (opened.handle == platform::no_handle) {
        end_use(*entry);
        report_failure(severity_severe | static_cast<std::uint32_t>(open_error_number(opened.refusal)), unit,
                       file.view());
    }
    entry->handle = opened.handle;
    entry->read_only = opened.read_only;
    entry->console = false;
    entry->path = file;
    entry->block_start = entry->block_end = 0;
    entry->end_marked = false;
    entry->connected = true;
    end_use(*entry);
}

bool file_exists(std::string_view name) {
    const std::string_view system_name = trimmed_name(name);
    KeptName file;
    make_kept_name(system_name, file);
    {
        std::lock_guard<std::recursive_mutex> hold(table_lock);
        for (const UnitEntry& entry : unit_table)
            if (entry.in_use && entry.connected && !entry.console && entry.path.view() == file.view()) return true;
    }
    return platform::name_kind(system_name) != platform::NameKind::nothing;
}

void close_unit(int unit, Disposition disposition) {
    UnitEntry* entry;
    {
        std::lock_guard<std::recursive_mutex> hold(table_lock);
        entry = find_entry(unit);
        if (entry == nullptr || !entry->connected) return;
        entry->busy = true;
    }
    // Records are handed to the system as they are written, so nothing is
    // pending here. From now on reports name the unit's file "Unknown". The
    // name the file was opened under is needed again for a deletion: it is
    // the kept name, which the system resolves to the same file.
    const bool was_read_only = entry->read_only;
    const bool was_console = entry->console;
    KeptName file = entry->path;
    if (!disconnect(*entry)) fail_in_use(*entry, error_close);
    if (disposition != Disposition::keep && !was_console) {
        if (was_read_only) fail_in_use(*entry, error_open_close_parameters);
        if (disposition == Disposition::delete_file && !platform::delete_file(file.view()))
            fail_in_use(*entry, error_close);
    }
    end_use(*entry);
}

void delete_old_file(int unit, std::string_view name) {
    // A symbolic link to nothing cannot be opened; the link itself is the old
    // file, and only the link goes, never anything it might point to later.
    const std::string_view system_name = trimmed_name(name);
    if (platform::name_kind(system_name) == platform::NameKind::dangling_link) {
        if (!platform::delete_file(system_name))
            report_failure(severity_severe | error_close, unit, unknown_file_name);
        return;
    }
    open_unit(unit, name, FileStatus::old_file);
    close_unit(unit, Disposition::delete_file);
}

void check_old_file_deletable(int unit, std::string_view name) {
    // A symbolic link to nothing is deleted as it stands: there is nothing to check.
    if (platform::name_kind(trimmed_name(name)) == platform::NameKind::dangling_link) return;
    open_unit(unit, name, FileStatus::old_file);
    close_unit(unit, Disposition::keep_if_deletable);
}

bool close_all_units(int& failed_unit) {
    std::lock_guard<std::recursive_mutex> hold(table_lock);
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

std::recursive_mutex& unit_table_lock() { return table_lock; }

void hold_units_for_end() {
    units_ending.store(true);
    table_lock.lock();
}

std::string_view unit_file_name(int unit) {
    if (unit == console_input_unit) return console_input_name;
    if (unit == console_output_unit) return console_output_name;
    std::lock_guard<std::recursive_mutex> hold(table_lock);
    const UnitEntry* entry = find_entry(unit);
    if (entry == nullptr || !entry->connected) return unknown_file_name;
    return entry->path.view();
}
