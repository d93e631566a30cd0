// libFuzzer target for the text kinds of the instrument files, the XML one
// over expat among them: XRDML documents and Rigaku RAS text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/scans/ras_file.h"
#include "input/scans/xrdml_file.h"
#include "scan_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (looks_like_xrdml(bytes)) check_scan_file(read_xrdml_file(bytes));
    if (looks_like_ras(bytes)) check_scan_file(read_ras_file(bytes));
    return 0;
}
