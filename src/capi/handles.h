// The values behind the C interface's opaque handles, and the guard every
// call runs in: a C caller gets a status back, never an exception.
#pragma once

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/file_reading.h"
#include "powconv.h"

struct powconv_file {
    FileRead read;
    std::string message;  // of the failure, "" without one
};

struct powconv_scan {
    ScanData data;
    std::string message;  // of the last failed call
    std::string bytes;    // of the last write
    std::vector<std::pair<std::string, std::string>> metadata;  // as listed
};

/// Keeps `text` as the message where it can; a lack of memory leaves the
/// message as it was.
inline void keep_message(std::string* message, const char* text) {
    if (message == nullptr) return;
    try {
        *message = text;
    } catch (...) {
    }
}

/// Runs `call`, turning a lack of memory or any other exception into a
/// status and a message in `message` (null: nowhere to keep it).
template <typename Call>
powconv_status guarded(std::string* message, Call&& call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        keep_message(message, "not enough memory");
        return POWCONV_NO_MEMORY;
    } catch (...) {
        keep_message(message, "an internal fault of the library");
        return POWCONV_NO_MEMORY;
    }
}

/// Keeps a failure's message in the handle, and gives its status.
inline powconv_status failed(std::string& message, const Failure& failure) {
    message = failure.message;
    return failure.status;
}
