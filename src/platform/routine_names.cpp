// Routine names made readable: the same on every platform, since the
// compiler's own runtime does it.
#include <cxxabi.h>

#include <cstdlib>
#include <cstring>

#include "platform/call_stack.h"

namespace platform {

std::size_t readable_routine_name(const char* routine, char* out, std::size_t capacity) {
    if (capacity == 0) return 0;
    int status = 0;
    // The demangler allocates; when memory is short it fails and the name is
    // written as the image knows it. A name of plain C is no C++ name and
    // stays as it is.
    char* readable = abi::__cxa_demangle(routine, nullptr, nullptr, &status);
    const char* name = status == 0 && readable != nullptr ? readable : routine;
    std::size_t length = std::strlen(name);
    if (length > capacity) length = capacity;
    std::memcpy(out, name, length);
    std::free(readable);
    return length;
}

}  // namespace platform
