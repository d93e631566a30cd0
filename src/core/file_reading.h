// Reading a file, from its path or from bytes in memory, into scan values:
// the kind named or told from the content, every check of the command line
// made, uneven angles kept as they are. No console, no exit, no state kept
// between calls: safe on several threads at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/scan_data.h"
#include "input/input_file.h"
#include "records/errors/failure.h"

/// What to read.
struct ReadRequest {
    std::string_view path;                     // the file, unless `bytes` is given
    std::optional<std::string_view> bytes;     // the file's bytes, held by the caller
    std::string_view name;                     // names it in messages; empty: the path, or "(bytes)"
    std::string_view kind;                     // a kind word; empty: told from the content
    std::optional<std::string_view> parameter_bytes;  // a GSAS file's instrument parameter file
};

/// What a file held: its scans, in the file's order, or why it was not read.
struct FileRead {
    std::optional<Failure> failure;
    std::string kind;                 // the kind read
    std::size_t scans_in_file = 0;    // read or left out
    std::vector<ScanData> scans;
    std::vector<std::string> notes;   // scans left out and records passed over, "FILE: ..."
};

FileRead read_file(const ReadRequest& request);

/// The kind a word names, as --kind takes it: a kind word of the table (any
/// case), or one of the dialogue's kinds by word or number; nothing for a
/// word that names no kind.
std::optional<KindChoice> kind_choice(std::string_view word);
