#include "support/open_handles.h"

#include <windows.h>

#include <cstdint>

int open_handle_count() {
    // Handle values are small multiples of 4; each one that the system
    // answers for is open. (GetProcessHandleCount would say the same in one
    // call on Windows, but under wine it always says 0.)
    int count = 0;
    DWORD flags = 0;
    for (std::uintptr_t value = 4; value < (1u << 16); value += 4)
        if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    return count;
}
