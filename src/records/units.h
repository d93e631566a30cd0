// Units: numbered connections to the console and to files.
#pragma once

#include <string_view>

inline constexpr int console_input_unit = -4;
inline constexpr int console_output_unit = -1;

/// How reports name the file of a unit that is not connected.
inline constexpr std::string_view unknown_file_name = "\"Unknown\"";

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
/// Closes every connected unit and keeps its file, passing over a unit that is
/// busy in a read or write. False when a close failed, with the first such unit.
bool close_all_units(int& failed_unit);
/// Locks the unit table for the calling thread until the process ends, so that
/// no other thread starts a read, write, open or close while the run is ending.
void hold_units_for_end();

/// Hands one finished record to the unit at once, followed by CR LF when `line_end`.
void put_record(int unit, std::string_view record, bool line_end);

/// The unit's file as failure reports name it: CONIN$, CONOUT$, a full path or "Unknown".
std::string_view unit_file_name(int unit);
