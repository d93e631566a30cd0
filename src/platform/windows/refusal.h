// The system's reasons for refusing an open, sorted into the program's classes.
#pragma once

#include <cstdint>

#include "platform/files.h"

namespace platform {

/// The class of the system's reason `reason` (a Win32 error code, as
/// GetLastError gives it).
Refusal refusal_of(std::uint32_t reason);

}  // namespace platform
