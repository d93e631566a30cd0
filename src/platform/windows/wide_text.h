// Text between the program and the system: UTF-8 inside the program, UTF-16
// for the W functions of the system. This is the one place that converts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// A name ending in a zero, in UTF-16, as the W functions of the system take
/// it. Kept on the stack, so that handing a name to the system needs no
/// allocation. A name of up to `capacity` bytes always fits: no UTF-8 byte
/// becomes more than one UTF-16 unit.
struct SystemName {
    static constexpr std::size_t capacity = 4096;
    wchar_t text[capacity + 1];
};

/// Converts the UTF-8 `name` into `out`: 0, or the reason (a Win32 error
/// code) it cannot stand as a name. Bytes that are not UTF-8 give
/// ERROR_NO_UNICODE_TRANSLATION; a zero byte inside the name gives
/// ERROR_INVALID_NAME rather than cutting the name there, which would name
/// another file; a name too long for the buffer gives ERROR_FILENAME_EXCED_RANGE.
std::uint32_t make_system_name(std::string_view name, SystemName& out);

/// The UTF-8 `text` in UTF-16, for what the system takes as a whole string
/// (a command line); false when `text` is not UTF-8.
bool wide_text(std::string_view text, std::wstring& wide);

/// What becomes of UTF-16 that is not valid (a surrogate without its
/// partner, which Windows lets a file name or a command line hold).
enum class InvalidWide {
    refuse,   // the conversion fails
    replace,  // each such unit becomes U+FFFD
};

/// The UTF-16 `wide` in UTF-8, into `text`; false when it is refused.
bool utf8_text(std::wstring_view wide, std::string& text, InvalidWide invalid = InvalidWide::refuse);
/// The same into `buffer`, without allocating: the number of bytes written,
/// or 0 when `wide` is empty, refused, or longer than `capacity` bytes.
std::size_t utf8_text(std::wstring_view wide, char* buffer, std::size_t capacity, InvalidWide invalid);

}  // namespace platform
