// Units: numbered connections to the console and to files, opened, closed
// and used for reads and writes; a failure on the way ends the run with its
// report.
#pragma once

#include <string_view>

#include "records/unit_table/unit_table.h"

/// Whether an open wants the file to exist already or to be new.
enum class FileStatus { old_file, new_file };
/// What closing a unit does with its file: keeps it, deletes it, or keeps it
/// after the check a deletion makes (a file marked read-only ends the run with 46).
enum class Disposition { keep, delete_file, keep_if_deletable };

/// Connects the unit to the file; returns only on success.
void open_unit(int unit, std::string_view name, FileStatus status);
/// True when a connected unit has that full path or the file system has that
/// name (a symbolic link counts, whether or not what it points to exists).
bool file_exists(std::string_view name);
/// Disconnects the unit, keeping or deleting its file; nothing happens when it
/// is not connected. A close that the system reports as failed ends the run.
void close_unit(int unit, Disposition disposition);
/// Removes an old file through the unit (open old, close with delete), leaving
/// the unit unconnected; a symbolic link to nothing is removed by itself.
void delete_old_file(int unit, std::string_view name);
/// Makes the checks delete_old_file makes, through the unit, and deletes
/// nothing: the file must open, and must not be marked read-only (46).
void check_old_file_deletable(int unit, std::string_view name);

/// The general path of begin_read_or_write: opens the unit on its default
/// file when it is not connected; a full table ends the run.
UnitEntry* begin_read_or_write_in_general(int unit);

/// The entry of a unit about to be read or written, marked busy; a unit used
/// without an open is opened first. The quick path, a connected unit, is
/// inline: every record read or written passes here.
inline UnitEntry* begin_read_or_write(int unit) {
    if (UnitEntry* const entry = try_begin_transfer(unit)) return entry;
    return begin_read_or_write_in_general(unit);
}

/// Ends the use and the run with a severe failure naming the unit's file.
[[noreturn]] void fail_in_use(UnitEntry& entry, int error_number);
