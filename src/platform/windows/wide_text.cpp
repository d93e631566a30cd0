// UTF-8 and UTF-16, converted by the system's own routines.
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <climits>

namespace platform {

namespace {

// The system counts in ints: anything longer is too long for it anyway.
bool fits_an_int(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

// WC_ERR_INVALID_CHARS makes a surrogate without its partner fail the
// conversion; without it the system writes U+FFFD in its place.
DWORD utf8_flags(InvalidWide invalid) { return invalid == InvalidWide::refuse ? WC_ERR_INVALID_CHARS : 0; }

}  // namespace

std::uint32_t make_system_name(std::string_view name, SystemName& out) {
    if (name.find('\0') != std::string_view::npos) return ERROR_INVALID_NAME;
    // The system refuses an empty name on its own, by the reason it gives
    // every caller; the conversion would take it for a failure.
    if (name.empty()) {
        out.text[0] = L'\0';
        return 0;
    }
    if (!fits_an_int(name.size())) return ERROR_FILENAME_EXCED_RANGE;
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                                             out.text, static_cast<int>(SystemName::capacity));
    if (length == 0)
        return ::GetLastError() == ERROR_INSUFFICIENT_BUFFER ? ERROR_FILENAME_EXCED_RANGE
                                                             : ERROR_NO_UNICODE_TRANSLATION;
    out.text[length] = L'\0';
    return 0;
}

bool wide_text(std::string_view text, std::wstring& wide) {
    wide.clear();
    if (text.empty()) return true;
    if (!fits_an_int(text.size())) return false;
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length == 0) return false;
    wide.resize(static_cast<std::size_t>(length));
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length) != length) {
        wide.clear();
        return false;
    }
    return true;
}

bool utf8_text(std::wstring_view wide, std::string& text, InvalidWide invalid) {
    text.clear();
    if (wide.empty()) return true;
    if (!fits_an_int(wide.size())) return false;
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, utf8_flags(invalid), wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length == 0) return false;
    text.resize(static_cast<std::size_t>(length));
    if (::WideCharToMultiByte(CP_UTF8, utf8_flags(invalid), wide.data(), size, text.data(), length, nullptr, nullptr) !=
        length) {
        text.clear();
        return false;
    }
    return true;
}

std::size_t utf8_text(std::wstring_view wide, char* buffer, std::size_t capacity, InvalidWide invalid) {
    if (wide.empty() || !fits_an_int(wide.size())) return 0;
    const int room = fits_an_int(capacity) ? static_cast<int>(capacity) : INT_MAX;
    const int length = ::WideCharToMultiByte(CP_UTF8, utf8_flags(invalid), wide.data(), static_cast<int>(wide.size()),
                                             buffer, room, nullptr, nullptr);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

}  // namespace platform
