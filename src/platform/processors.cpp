// The number of processors, as the standard library knows it on every platform.
#include <thread>

#include "platform/process.h"

namespace platform {

int processor_count() {
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int>(count) : 1;
}

}  // namespace platform
