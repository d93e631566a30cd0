// Names handed to the system, which wants them ending in a zero byte.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

// A name is copied into a buffer on the stack so that no allocation is
// needed. Its bytes go to the system as they are, in the ANSI code page. A
// name with a zero byte inside it is refused as an invalid name rather than
// cut there, which would open another file.
/// A name ending in a zero byte, as the A functions of the system take it.
struct SystemName {
    static constexpr std::size_t capacity = 4096;
    char text[capacity + 1];
};

/// Copies `name` into `out`: 0, or the reason (a Win32 error code) it cannot
/// stand as a name.
inline std::uint32_t make_system_name(std::string_view name, SystemName& out) {
    if (name.find('\0') != std::string_view::npos) return ERROR_INVALID_NAME;
    if (name.size() > SystemName::capacity) return ERROR_FILENAME_EXCED_RANGE;
    std::memcpy(out.text, name.data(), name.size());
    out.text[name.size()] = '\0';
    return 0;
}

}  // namespace platform
