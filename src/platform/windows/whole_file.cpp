// Reading a whole file over a Win32 handle.
#include "platform/whole_file.h"

#include <windows.h>

#include "platform/windows/refusal.h"
#include "platform/windows/wide_text.h"

namespace platform {

namespace {

WholeFile refused_for(std::uint32_t reason) { return {WholeFileOutcome::refused, refusal_of(reason)}; }

}  // namespace

WholeFile read_whole_file(std::string_view path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    SystemName name;
    if (std::uint32_t reason = make_system_name(path, name)) return refused_for(reason);
    // Others may go on reading, writing and deleting the file meanwhile, as
    // with every file the program opens.
    HANDLE handle = ::CreateFileW(name.text, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return refused_for(::GetLastError());

    WholeFile result;
    LARGE_INTEGER size;
    size.QuadPart = 0;
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        result.outcome = WholeFileOutcome::not_a_file;
    } else if (!::GetFileSizeEx(handle, &size)) {
        result = refused_for(::GetLastError());
    } else if (size.QuadPart > 0 && static_cast<unsigned long long>(size.QuadPart) > limit) {
        result.outcome = WholeFileOutcome::too_large;
    } else {
        bytes.resize(static_cast<std::size_t>(size.QuadPart > 0 ? size.QuadPart : 0));
        std::size_t have = 0;
        for (;;) {
            if (have == bytes.size()) {
                if (bytes.size() > limit) {
                    result.outcome = WholeFileOutcome::too_large;
                    break;
                }
                bytes.resize(bytes.size() + 65536);
            }
            DWORD got = 0;
            const std::size_t room = bytes.size() - have;
            const DWORD ask = room > 0x40000000u ? 0x40000000u : static_cast<DWORD>(room);
            if (!::ReadFile(handle, bytes.data() + have, ask, &got, nullptr)) {
                // A pipe whose writer has gone has simply ended.
                if (::GetLastError() != ERROR_BROKEN_PIPE) result.outcome = WholeFileOutcome::read_failed;
                break;
            }
            if (got == 0) break;
            have += got;
        }
        bytes.resize(have);
        if (have > limit) result.outcome = WholeFileOutcome::too_large;
    }
    ::CloseHandle(handle);
    if (result.outcome != WholeFileOutcome::read) bytes.clear();
    return result;
}

}  // namespace platform
