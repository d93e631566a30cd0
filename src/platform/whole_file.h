// Reading a whole file into memory in one go, for the file kinds that are
// read as a whole rather than record by record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

/// How reading a whole file ended.
enum class WholeFileOutcome {
    read,         // every byte is in the buffer
    refused,      // the open was refused, for the reason given
    too_large,    // the file holds more bytes than the limit; nothing was kept
    read_failed,  // the system failed to read it
    not_a_file,   // a device, a pipe or a socket: no file to read whole
};

struct WholeFile {
    WholeFileOutcome outcome = WholeFileOutcome::read;
    Refusal refusal = Refusal::none;  // when refused
};

/// Reads every byte of the named file into `bytes`. The size is asked for
/// before any memory is taken, so a file beyond `limit` bytes costs nothing;
/// a file that grows past the limit while it is read is refused the same way.
/// A directory is refused as access denied; a device, pipe or socket is
/// not read at all (opening one never waits for a writer).
WholeFile read_whole_file(std::string_view name, std::size_t limit, std::string& bytes);

}  // namespace platform
