// The system's reasons for refusing an open, sorted into the program's classes.
#pragma once

#include "platform/files.h"

namespace platform {

/// The class of the system's reason `reason` (an errno value).
Refusal refusal_of(int reason);

}  // namespace platform
