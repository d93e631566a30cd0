// The table of file kinds told from their content.
#include "input/scans/scan_kinds.h"

#include "input/scans/asc_file.h"
#include "input/scans/brml_file.h"
#include "input/scans/cif_file.h"
#include "input/scans/columns_file.h"
#include "input/scans/gsas_file.h"
#include "input/scans/ill_file.h"
#include "input/scans/own_output_file.h"
#include "input/scans/psi_file.h"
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
    {"raw", looks_like_raw, read_raw_file, false},
    {"brml", looks_like_brml, read_brml_file, false},
    {"rasx", looks_like_rasx, read_rasx_file, false},
    {"xrdml", looks_like_xrdml, read_xrdml_file, false},
    {"ras", looks_like_ras, read_ras_file, false},
    {"asc", looks_like_asc, read_asc_file, false},
    {"uxd", looks_like_uxd, read_uxd_file, false},
    {"udf", looks_like_udf, read_udf_file, false},
    {"gsas", looks_like_gsas, read_gsas_file, false},
    {"cif", looks_like_cif, read_cif_file, false},
    {"psi", looks_like_psi, read_psi_file, false},
    {"ill", looks_like_ill, read_ill_file, false},
    {"powconv", looks_like_own_output, read_own_output_file, false},
    {"columns", looks_like_columns, read_columns_file, true},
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
        if (kind.looks_like(bytes) && (!kind.read_decides || kind.read(bytes).problem != ScanFileProblem::wrong_kind))
            return &kind;
    return nullptr;
}

ScanFile read_of_detected_kind(std::string_view bytes, const ScanKind*& kind) {
    for (const ScanKind& row : kinds) {
        if (!row.looks_like(bytes)) continue;
        ScanFile file = row.read(bytes);
        if (row.read_decides && file.problem == ScanFileProblem::wrong_kind) continue;
        kind = &row;
        return file;
    }
    kind = nullptr;
    return {};
}
