// The table of file kinds told from their content.
#include "input/scans/scan_kinds.h"

#include "input/scans/brml_file.h"
#include "input/scans/columns_file.h"
#include "input/scans/own_output_file.h"
#include "input/scans/ras_file.h"
#include "input/scans/rasx_file.h"
#include "input/scans/raw_file.h"
#include "input/scans/udf_file.h"
#include "input/scans/uxd_file.h"
#include "input/scans/xrdml_file.h"

namespace {

// Kinds with a magic, a root element or archive members first, then keyword
// layouts, then this program's own header record, then text columns, which
// many other layouts would also pass for.
constexpr ScanKind kinds[] = {
    {"raw", looks_like_raw, read_raw_file},
    {"brml", looks_like_brml, read_brml_file},
    {"rasx", looks_like_rasx, read_rasx_file},
    {"xrdml", looks_like_xrdml, read_xrdml_file},
    {"ras", looks_like_ras, read_ras_file},
    {"uxd", looks_like_uxd, read_uxd_file},
    {"udf", looks_like_udf, read_udf_file},
    {"powconv", looks_like_own_output, read_own_output_file},
    {"columns", looks_like_columns, read_columns_file},
};

}  // namespace

std::span<const ScanKind> scan_kinds() { return kinds; }

const ScanKind* find_scan_kind(std::string_view word) {
    for (const ScanKind& kind : kinds) {
        if (kind.word.size() != word.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k) {
            char c = word[k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            same = c == kind.word[k];
        }
        if (same) return &kind;
    }
    return nullptr;
}

const ScanKind* detect_scan_kind(std::string_view bytes) {
    for (const ScanKind& kind : kinds)
        if (kind.looks_like(bytes)) return &kind;
    return nullptr;
}
