// Running the built program as a user would: in a directory of its own, with
// answers on standard input, and capturing what it writes and how it ends.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ProgramResult {
    // The exit status: on Windows the whole 32-bit exit code, elsewhere the
    // 8 bits the system keeps; -1 when a signal killed the program.
    std::int64_t exit_status = -1;
    int signal = 0;        // the signal that killed it, if any
    std::string out;       // standard output, byte for byte
    std::string err;       // standard error
};

struct ProgramOptions {
    std::vector<std::string> arguments;  // the program's command line after its name
    // Settings added to the program's environment.
    std::vector<std::pair<std::string, std::string>> environment;
#ifndef _WIN32
    // What only a POSIX system lets the starting program arrange.
    long file_size_limit = -1;   // RLIMIT_FSIZE for the child, in bytes; -1 leaves it
    long open_files_limit = -1;  // RLIMIT_NOFILE for the child; -1 leaves it
    // When set: keep standard input open after `input`, wait until standard
    // output ends with this text, then send `signal_to_send`.
    std::string wait_for_output;
    // When set: wait instead until a file of this path exists, then send the signal.
    std::string wait_for_file;
    int signal_to_send = 0;
    bool close_stdout = false;  // start the program with standard output closed
    // Standard error a pseudo-terminal (in raw mode, so that its bytes come
    // back as written), read into `err`.
    bool error_to_terminal = false;
    // LD_PRELOAD set to the test library that makes chosen system calls fail
    // (see preload/).
    bool fail_on_purpose = false;
#endif
};

/// How the command line's own lines end (the line per NAME, the usage text,
/// usage errors): as lines of text do on the system. Failure reports and the
/// dialogue keep CR LF.
#ifdef _WIN32
inline const std::string text_line_end = "\r\n";
#else
inline const std::string text_line_end = "\n";
#endif

/// Runs the program (POWCONV_BINARY) in `dir` with `input` on standard input.
ProgramResult run_program(const std::string& dir, const std::string& input, const ProgramOptions& options = {});

/// A fresh, empty directory under the system's temporary directory.
std::string make_temp_dir();
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& content);
/// True when anything stands under the name, a symbolic link to nothing included.
bool path_exists(const std::string& path);
#ifndef _WIN32
/// Waits up to `seconds` until no process of the program has its current
/// directory in `dir` or below (only a worker moves there, or a run started
/// there); true when none is left.
bool no_worker_left_in(const std::string& dir, int seconds);
#endif
