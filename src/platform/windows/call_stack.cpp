// The call stack through the system's stack walker, and routine names from the
// export tables of the loaded images.
#include "platform/call_stack.h"

#include <windows.h>


#include <cstdlib>
#include <cstring>

#include "platform/windows/wide_text.h"

namespace platform {

int walk_call_stack(void** frames, int capacity) {
    void* all[128];
    if (capacity <= 0) return 0;
    if (capacity > 128) capacity = 128;
    // The first frame, skipped, is this procedure itself. The frames are
    // copied afterwards, so the walker is never this procedure's last call
    // and cannot take over its frame.
    const WORD captured = ::RtlCaptureStackBackTrace(1, static_cast<DWORD>(capacity), all, nullptr);
    // The stack ends at the first return address of zero; a walker may go on
    // past it into whatever lies beyond the thread's first frame.
    int count = 0;
    while (count < captured && all[count] != nullptr) ++count;
    std::memcpy(frames, all, static_cast<std::size_t>(count) * sizeof(void*));
    return count;
}

namespace {

// The file names of the images met so far, in UTF-8, kept for the whole run
// so that a location stays valid. A program has few images on its stack;
// should more turn up, the last place is reused. A file name has at most
// MAX_PATH UTF-16 units, each of which takes at most 3 bytes in UTF-8.
struct KnownImage {
    HMODULE module = nullptr;
    char name[3 * MAX_PATH + 1] = {};
};
constexpr int known_image_capacity = 16;
KnownImage known_images[known_image_capacity];
int known_image_count = 0;

// The file name of the image, without its folder.
const char* image_name(HMODULE module) {
    for (int i = 0; i < known_image_count; ++i)
        if (known_images[i].module == module) return known_images[i].name;
    wchar_t path[1024];
    const DWORD length = ::GetModuleFileNameW(module, path, sizeof path / sizeof path[0]);
    // A length that fills the buffer is a path cut short.
    if (length == 0 || length >= sizeof path / sizeof path[0]) return nullptr;
    DWORD start = 0;
    for (DWORD i = 0; i < length; ++i)
        if (path[i] == L'\\' || path[i] == L'/') start = i + 1;
    // The name is only shown: what has no UTF-8 spelling is shown as U+FFFD.
    // Converted into the place kept, with no allocation while a failure is
    // being reported.
    KnownImage& image =
        known_images[known_image_count < known_image_capacity ? known_image_count++ : known_image_capacity - 1];
    const std::size_t size = utf8_text(std::wstring_view(path + start, length - start), image.name,
                                       sizeof image.name - 1, InvalidWide::replace);
    image.name[size] = '\0';
    image.module = module;
    return image.name;
}

#if defined(__x86_64__)

// The name under which the image exports the routine holding `address`, or
// null. The image's table of routines (the one exceptions unwind by) tells
// where that routine begins; a routine is named only when an export begins
// exactly there, so an address is never put down to the routine before it.
const char* exported_routine(HMODULE module, void* address) {
    DWORD64 image_base = 0;
    const RUNTIME_FUNCTION* routine =
        ::RtlLookupFunctionEntry(reinterpret_cast<DWORD64>(address), &image_base, nullptr);
    if (routine == nullptr || image_base != reinterpret_cast<DWORD64>(module)) return nullptr;
    const unsigned char* base = reinterpret_cast<const unsigned char*>(module);
    // A part of a routine laid out apart from it carries a link to the entry
    // of the part before it; the routine begins where the first part does.
    for (int link = 0; link < 32; ++link) {
        const unsigned char* unwind_info = base + routine->UnwindData;
        if (((unwind_info[0] >> 3) & UNW_FLAG_CHAININFO) == 0) break;
        const unsigned code_count = unwind_info[2];
        routine = reinterpret_cast<const RUNTIME_FUNCTION*>(unwind_info + 4 + 2 * ((code_count + 1) & ~1u));
    }
    const DWORD start = routine->BeginAddress;

    const auto* dos_header = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos_header->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos_header->e_lfanew);
    if (headers->Signature != IMAGE_NT_SIGNATURE || headers->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC ||
        headers->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT)
        return nullptr;
    const IMAGE_DATA_DIRECTORY& directory = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (directory.VirtualAddress == 0 || directory.Size < sizeof(IMAGE_EXPORT_DIRECTORY)) return nullptr;
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    const auto* routine_starts = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    const auto* name_indexes = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        const WORD index = name_indexes[i];
        if (index < exports->NumberOfFunctions && routine_starts[index] == start)
            return reinterpret_cast<const char*>(base + names[i]);
    }
    return nullptr;
}

#else

// The routine tables of other processors are read differently; no names there.
const char* exported_routine(HMODULE, void*) { return nullptr; }

#endif

}  // namespace

CodeLocation locate_code(void* address) {
    CodeLocation location;
    HMODULE module = nullptr;
    // The image is not held: it stays loaded for as long as its code is on
    // the stack.
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<const wchar_t*>(address), &module))
        return location;
    location.image = image_name(module);
    location.routine = exported_routine(module, address);
    return location;
}

}  // namespace platform
