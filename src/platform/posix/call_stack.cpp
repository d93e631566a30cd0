// The call stack through the unwinder the program links in and the dynamic
// symbol table.
#include "platform/call_stack.h"

#include <dlfcn.h>
#include <unwind.h>

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// The frames walked so far, and how many more there is room for.
struct Walk {
    void** frames;
    int capacity;
    int count;
    int skip;  // frames of the walk itself, not kept
};

_Unwind_Reason_Code take_frame(_Unwind_Context* context, void* data) {
    Walk& walk = *static_cast<Walk*>(data);
    if (walk.skip > 0) {
        --walk.skip;
        return _URC_NO_REASON;
    }
    if (walk.count == walk.capacity) return _URC_END_OF_STACK;
    walk.frames[walk.count++] = reinterpret_cast<void*>(static_cast<std::uintptr_t>(_Unwind_GetIP(context)));
    return _URC_NO_REASON;
}

}  // namespace

// The unwinder walks the frames from their tables of unwinding information,
// as glibc's backtrace does; called here directly, it is the copy linked into
// the program, so no library is loaded for it on the first walk, which may
// come in a failure report due to a lack of memory.
int walk_call_stack(void** frames, int capacity) {
    Walk walk{frames, capacity < 0 ? 0 : capacity, 0, 1};  // the first frame is this procedure itself
    _Unwind_Backtrace(take_frame, &walk);
    // A walk that cannot go past the outermost frame leaves a null address last.
    if (walk.count > 0 && frames[walk.count - 1] == nullptr) --walk.count;
    return walk.count;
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
