// The call stack through glibc's backtrace and the dynamic symbol table.
#include "platform/call_stack.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>

namespace platform {

int walk_call_stack(void** frames, int capacity) {
    void* all[130];
    if (capacity > 128) capacity = 128;
    int count = ::backtrace(all, capacity + 1);
    // The first frame is this procedure itself.
    if (count <= 1) return 0;
    std::memcpy(frames, all + 1, static_cast<std::size_t>(count - 1) * sizeof(void*));
    return count - 1;
}

CodeLocation locate_code(void* address) {
    CodeLocation location;
    Dl_info info;
    if (::dladdr(address, &info) == 0) return location;
    if (info.dli_fname != nullptr && info.dli_fname[0] != '\0') {
        const char* slash = std::strrchr(info.dli_fname, '/');
        location.image = slash != nullptr ? slash + 1 : info.dli_fname;
    }
    location.routine = info.dli_sname;
    return location;
}

}  // namespace platform
