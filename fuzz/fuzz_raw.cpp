// libFuzzer target for the Bruker RAW reader: any bytes, read when they carry
// a RAW magic (the seeds do; mutations keep it most of the time).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/scans/raw_file.h"
#include "scan_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (looks_like_raw(bytes)) check_scan_file(read_raw_file(bytes));
    return 0;
}
