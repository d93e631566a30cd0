// The active routines of the calling thread, for the listing of a failure report.
#pragma once

#include <cstddef>

namespace platform {

/// Fills `frames` with the return addresses of the active routines, the
/// caller first; the count.
int walk_call_stack(void** frames, int capacity);

/// The image (module file) and routine holding a code address; null when unknown.
struct CodeLocation {
    const char* image = nullptr;
    const char* routine = nullptr;
};
/// Where a code address lies, as far as the image's symbols tell.
CodeLocation locate_code(void* address);
/// Copies the routine name into `out` in the readable form of the source
/// language where that can be made, else as it stands; the length copied.
std::size_t readable_routine_name(const char* routine, char* out, std::size_t capacity);

}  // namespace platform
