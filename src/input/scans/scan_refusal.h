// Refusing an input file that cannot be converted: one report line that
// names the file and says what is wrong, and an exit status of its own for
// each reason. Every refusal of a file comes before any output file is
// opened, so a refused NAME leaves nothing behind; a scan refused in a file of
// several is left out, and the others convert.
#pragma once

#include <cstdint>
#include <string_view>

#include "input/scans/scan.h"

/// Why a file is refused; the value is the exit status.
enum class ScanRefusal : std::uint32_t {
    no_known_kind = 110,       // the content is of no kind the program reads
    not_of_kind_given = 111,   // --kind or ,KIND named a kind the file is not
    ambiguous = 112,           // the content may be of a kind read only when named
    damaged = 113,             // of its kind, but truncated or inconsistent
    unevenly_spaced = 114,     // angles off a straight grid, and no --step
    scan_refused = 115,        // a scan of the file cannot be converted
    several_scans_added = 116, // --add names a file of more than one scan
    overwrites_input = 117,    // an output file would be a file the run reads
    too_large = 118,           // the file is larger than any scan the program holds
};

/// The refusal a reader's problem with a file means.
ScanRefusal refusal_for(ScanFileProblem problem, bool kind_given);

/// Writes "powconv: FILE: MESSAGE" to the error stream, a line of text.
void write_refusal_line(std::string_view file, std::string_view message);
/// Writes the refusal line and ends the process with the refusal's status.
[[noreturn]] void refuse_file(ScanRefusal why, std::string_view file, std::string_view message);
