// The operating-system services that units, files, failure reports and console
// control events rest on. Everything the program asks of the system goes
// through these procedures, so that another platform replaces only this folder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// A file handle of the operating system.
using FileHandle = int;
/// No handle: an open failed or a unit is not connected.
inline constexpr FileHandle no_handle = -1;
/// The handles of the console: input, output and the error stream.
inline constexpr FileHandle standard_input = 0;
inline constexpr FileHandle standard_output = 1;
inline constexpr FileHandle standard_error = 2;

/// The outcome of an open: a handle and whether it is for reading only, or
/// `no_handle` with the system's reason in `reason`.
struct OpenResult {
    FileHandle handle = no_handle;
    bool read_only = false;
    int reason = 0;
};

/// Sets up the process once: a write to a closed pipe or past the file-size
/// limit becomes a failed write instead of a fatal signal, and the call-stack
/// walker is loaded before it may be needed in a failure.
void prepare_process();

/// Opens an existing file for reading and writing; for reading only when
/// writing is refused or the file is marked read-only. A directory is refused.
OpenResult open_existing_file(std::string_view path);
/// Creates a new, empty file for reading and writing; fails when the name exists.
OpenResult create_new_file(std::string_view path);
/// Reads up to `size` bytes: the count, 0 at end of file, or -1 with the reason.
long read_bytes(FileHandle handle, char* buffer, std::size_t size, int& reason);
/// Hands the record, followed by CR LF when `line_end`, to the system in one
/// call; true only when every byte was written.
bool write_record(FileHandle handle, std::string_view record, bool line_end);
/// Writes the text to standard error as far as the system takes it.
void write_error_text(std::string_view text);
/// Closes the handle; a failure of the close itself is not reported.
void close_file(FileHandle handle);
/// Deletes the file: 0, or the system's reason for refusing.
int delete_file(std::string_view path);

/// The full path of `name`, made lexically from the current directory (the
/// name need not exist); false when no full path can be made.
bool full_path(std::string_view name, std::string& path);
/// True when `path` exists and is the file open on `handle` (same device and inode).
bool is_same_file(FileHandle handle, std::string_view path);
/// True when a file or a directory of that name exists.
bool path_exists(std::string_view path);
/// The run-time error number for the system's reason for refusing an open.
int open_error_number(int reason);

/// Ends the process at once with the exit status, running no static destructors.
[[noreturn]] void end_process(int status);

/// The console control events, numbered as the exit status they end the run with.
enum ConsoleEvent : int { control_c = 0, control_break = 1, window_close = 2 };
/// Blocks the console control signals in the calling thread (and so in every
/// thread it starts later) and starts a thread that calls `on_event` for each.
void start_event_thread(void (*on_event)(ConsoleEvent event));

/// Fills `frames` with the return addresses of the active routines, the
/// caller first; the count.
int walk_call_stack(void** frames, int capacity);
/// The image (module file) and routine holding a code address; null when unknown.
struct CodeLocation {
    const char* image = nullptr;
    const char* routine = nullptr;
};
/// Where a code address lies, as far as the dynamic symbol table tells.
CodeLocation locate_code(void* address);
/// Copies the routine name into `out` in the readable form of the source
/// language where that can be made, else as it stands; the length copied.
std::size_t readable_routine_name(const char* routine, char* out, std::size_t capacity);

}  // namespace platform
