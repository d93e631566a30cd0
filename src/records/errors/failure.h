// A failure of one conversion on the command line, returned to its caller
// as a value: the other names go on.
#pragma once

#include <cstdint>
#include <string>

#include "records/errors/runtime_errors.h"

struct Failure {
    /// The exit status the NAME ends with: the status word of a run-time
    /// error, or the number of a refusal.
    std::uint32_t status = 0;
    /// One line for the user, "FILE: what is wrong[; what to do]", naming
    /// the file as the user wrote it.
    std::string message;
};

/// A failure with the status word of a run-time error.
inline Failure runtime_failure(int error_number, std::string message) {
    return {severity_severe | static_cast<std::uint32_t>(error_number), std::move(message)};
}
