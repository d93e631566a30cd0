// libFuzzer target for the zip kinds: BRML and RASX archives, through the
// program's zip reader, zlib's inflate and, inside, expat. Built with
// FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION, so that a member's CRC is not
// checked and mutated members still reach the readers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/scans/brml_file.h"
#include "input/scans/rasx_file.h"
#include "scan_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (looks_like_brml(bytes)) check_scan_file(read_brml_file(bytes));
    if (looks_like_rasx(bytes)) check_scan_file(read_rasx_file(bytes));
    return 0;
}
