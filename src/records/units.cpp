// Units: the unit table, file names, opening and closing, and records going to
// and coming from the system.
#include "records/units.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/system.h"
#include "records/failure.h"

namespace {

constexpr std::size_t name_limit = 256;         // characters of a name that count, and of a kept full path
constexpr std::size_t block_size = 64 * 1024;   // bytes a file is read in at a time
constexpr std::size_t first_line_capacity = 256;
constexpr int table_size = 16;

constexpr std::string_view unknown_file = "\"Unknown\"";
constexpr std::string_view console_input_name = "CONIN$";
constexpr std::string_view console_output_name = "CONOUT$";

struct UnitEntry {
    int number = 0;
    bool in_use = false;     // the entry belongs to `number`
    bool connected = false;
    bool console = false;    // connected to standard input or output, which is never closed
    bool read_only = false;
    std::atomic<bool> busy{false};  // the main thread is reading, writing, opening or closing it
    platform::FileHandle handle = platform::no_handle;
    char path[name_limit];
    std::size_t path_length = 0;
    // Input: bytes of input_blocks[this entry] read from the system and not yet
    // taken, and the current line.
    std::size_t block_start = 0, block_end = 0;
    bool end_marked = false;  // a control-Z line ended the file
    char* line = nullptr;
    std::size_t line_capacity = 0;
};

UnitEntry unit_table[table_size];

// The input blocks live apart from the table and have no initial value, so
// that a block takes memory only once a unit reads into it (the table itself
// has non-zero initial values and is loaded whole with the program).
struct InputBlock {
    char bytes[block_size];
};
InputBlock input_blocks[table_size];

char* block_of(const UnitEntry& entry) { return input_blocks[&entry - unit_table].bytes; }

// The table is shared with the thread that takes console control events. The
// main thread holds the lock only to make an entry or change its state; while
// it reads or writes it marks the entry busy instead, so that the event thread,
// which holds the lock until the process ends, can close every other unit
// meanwhile. Recursive, because a failure report taken while the lock is held
// locks it again.
std::recursive_mutex table_lock;

// Set once the run is ending, before the lock is taken for good. A read or
// write of a connected unit takes no lock: it marks its entry busy and then
// looks at this mark, while the ending thread sets the mark and then looks at
// the busy marks (both sequentially consistent). So either the read or write
// sees the run ending and waits for the end, or the ending thread sees the
// entry busy and leaves it alone; never neither.
std::atomic<bool> units_ending{false};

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

// The entry a read or write used last; reads and writes come in long runs on
// one unit. An entry, once made, keeps its number for the whole run.
UnitEntry* last_transfer = nullptr;

void attach_console(UnitEntry& entry) {
    entry.connected = true;
    entry.console = true;
    entry.read_only = entry.number == console_input_unit;
    entry.handle = entry.number == console_input_unit ? platform::standard_input : platform::standard_output;
    std::string_view name = entry.number == console_input_unit ? console_input_name : console_output_name;
    std::memcpy(entry.path, name.data(), name.size());
    entry.path_length = name.size();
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

void end_use(UnitEntry& entry) { entry.busy.store(false, std::memory_order_release); }

[[noreturn]] void fail_in_use(UnitEntry& entry, int error_number) {
    end_use(entry);
    report_unit_failure(error_number, entry.number);
}

void disconnect(UnitEntry& entry) {
    if (!entry.console) platform::close_file(entry.handle);
    entry.handle = platform::no_handle;
    entry.connected = false;
    entry.console = false;
    entry.read_only = false;
    entry.block_start = entry.block_end = 0;
}

// A file name as the unit table keeps it: at most its first 256 characters,
// without leading blanks and without trailing blanks and zero bytes, turned into
// a full path from the current directory. A full path longer than 256
// characters is not kept; the trimmed name stands for itself then.
struct FileName {
    char text[name_limit];
    std::size_t length = 0;
    std::string_view view() const { return {text, length}; }
};

void normalise_name(std::string_view name, FileName& out) {
    if (name.size() > name_limit) name = name.substr(0, name_limit);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.remove_suffix(1);
    std::string full;
    if (platform::full_path(name, full) && full.size() <= name_limit) name = full;
    std::memcpy(out.text, name.data(), name.size());
    out.length = name.size();
}

// The file a unit is opened on when it is used without an open.
void open_by_default(int unit) {
    char name[32] = "fort.";
    std::size_t length = std::strlen(name);
    std::string digits = std::to_string(unit);
    std::memcpy(name + length, digits.data(), digits.size());
    length += digits.size();
    std::string_view default_name(name, length);
    open_unit(unit, default_name, file_exists(default_name) ? FileStatus::old_file : FileStatus::new_file);
}

bool needs_default_open(int unit) {
    if (is_console(unit)) return false;
    std::lock_guard<std::recursive_mutex> hold(table_lock);
    UnitEntry* entry = find_entry(unit);
    return entry == nullptr || !entry->connected;
}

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

void open_unit(int unit, std::string_view name, FileStatus status) {
    FileName file;
    normalise_name(name, file);
    UnitEntry* entry = begin_use(unit);
    if (entry == nullptr) report_failure(severity_severe | error_open_failure, unit, file.view());
    if (entry->connected) {
        // Opening a unit on the file it is already connected to keeps the
        // connection and its position.
        if (!entry->console && platform::is_same_file(entry->handle, file.view())) {
            end_use(*entry);
            return;
        }
        disconnect(*entry);
    }
    platform::OpenResult opened = status == FileStatus::old_file ? platform::open_existing_file(file.view())
                                                                 : platform::create_new_file(file.view());
    if (opened.handle == platform::no_handle) {
        end_use(*entry);
        report_failure(severity_severe | static_cast<std::uint32_t>(platform::open_error_number(opened.reason)),
                       unit, file.view());
    }
    entry->handle = opened.handle;
    entry->read_only = opened.read_only;
    entry->console = false;
    entry->connected = true;
    std::memcpy(entry->path, file.text, file.length);
    entry->path_length = file.length;
    entry->block_start = entry->block_end = 0;
    entry->end_marked = false;
    end_use(*entry);
}

bool file_exists(std::string_view name) {
    FileName file;
    normalise_name(name, file);
    {
        std::lock_guard<std::recursive_mutex> hold(table_lock);
        for (const UnitEntry& entry : unit_table)
            if (entry.in_use && entry.connected && !entry.console &&
                std::string_view(entry.path, entry.path_length) == file.view())
                return true;
    }
    return platform::path_exists(file.view());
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
    // pending here. From now on reports name the unit's file "Unknown".
    bool was_read_only = entry->read_only;
    bool was_console = entry->console;
    FileName file;
    std::memcpy(file.text, entry->path, entry->path_length);
    file.length = entry->path_length;
    disconnect(*entry);
    if (disposition == Disposition::delete_file && !was_console) {
        if (was_read_only) fail_in_use(*entry, error_open_close_parameters);
        if (platform::delete_file(file.view()) != 0) fail_in_use(*entry, error_close);
    }
    end_use(*entry);
}

void close_all_units() {
    std::lock_guard<std::recursive_mutex> hold(table_lock);
    for (UnitEntry& entry : unit_table)
        if (entry.in_use && entry.connected && !entry.busy.load()) disconnect(entry);
}

void hold_units_for_end() {
    units_ending.store(true);
    table_lock.lock();
}

namespace {

// The entry of a unit about to be read or written, marked busy; a unit used
// without an open is opened first.
UnitEntry* begin_read_or_write(int unit) {
    if (UnitEntry* entry = begin_transfer(unit)) return entry;
    if (needs_default_open(unit)) open_by_default(unit);
    UnitEntry* entry = begin_use(unit);
    if (entry == nullptr) report_failure(severity_severe | error_open_failure, unit, unknown_file);
    return entry;
}

}  // namespace

bool take_line(int unit, std::string_view& line) {
    UnitEntry* entry = begin_read_or_write(unit);
    if (entry->end_marked) {
        end_use(*entry);
        return false;
    }
    char* const block = block_of(*entry);
    const char* text = nullptr;
    std::size_t length = 0;
    bool any_byte = false, line_feed = false;

    // Usually the whole line already lies in the block: it is taken from there
    // as it stands, and stays there until the next take for the unit.
    const char* start = block + entry->block_start;
    std::size_t available = entry->block_end - entry->block_start;
    const void* found = available > 0 ? std::memchr(start, '\n', available) : nullptr;
    if (found != nullptr) {
        text = start;
        length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
        entry->block_start += length + 1;
        any_byte = line_feed = true;
    } else {
        // The console is read one byte at a time, so that lines typed ahead stay
        // with the system for later reads and for other programs.
        const std::size_t read_size = entry->console ? 1 : block_size;
        while (!line_feed) {
            if (entry->block_start == entry->block_end) {
                int reason = 0;
                long got = platform::read_bytes(entry->handle, block, read_size, reason);
                if (got < 0) fail_in_use(*entry, error_read);
                if (got == 0) break;
                entry->block_start = 0;
                entry->block_end = static_cast<std::size_t>(got);
            }
            start = block + entry->block_start;
            available = entry->block_end - entry->block_start;
            found = std::memchr(start, '\n', available);
            std::size_t taken = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - start)
                                                 : available;
            if (!grow_line(*entry, length + taken + 1)) fail_in_use(*entry, error_record_too_long);
            std::memcpy(entry->line + length, start, taken);
            length += taken;
            entry->block_start += taken;
            any_byte = true;
            if (found != nullptr) {
                ++entry->block_start;
                line_feed = true;
            }
        }
        text = entry->line;
    }
    if (line_feed && length > 0 && text[length - 1] == '\r') --length;
    // A line holding only control-Z marks the end of the file; what follows it
    // in a file is never read. On the console, later typing is read again.
    bool end_mark = any_byte && length == 1 && text[0] == '\x1a';
    if (end_mark && !entry->console) entry->end_marked = true;
    end_use(*entry);
    if (!any_byte || end_mark) return false;
    line = std::string_view(text, length);
    return true;
}

void put_record(int unit, std::string_view record, bool line_end) {
    UnitEntry* entry = begin_read_or_write(unit);
    if (!platform::write_record(entry->handle, record, line_end)) fail_in_use(*entry, error_write);
    end_use(*entry);
}

std::string_view unit_file_name(int unit) {
    if (unit == console_input_unit) return console_input_name;
    if (unit == console_output_unit) return console_output_name;
    std::lock_guard<std::recursive_mutex> hold(table_lock);
    const UnitEntry* entry = find_entry(unit);
    if (entry == nullptr || !entry->connected) return unknown_file;
    return {entry->path, entry->path_length};
}
