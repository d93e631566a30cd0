// The table of file kinds told from their content.
#include "input/scans/scan_kinds.h"

#include "input/scans/columns_file.h"
#include "input/scans/own_output_file.h"
#include "input/scans/udf_file.h"
#include "input/scans/uxd_file.h"

namespace {

// Keyword layouts first, then this program's own header record, then text
// columns, which many other layouts would also pass for.
constexpr ScanKind kinds[] = {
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
