// The table of file kinds told from their content.
#include "input/scans/scan_kinds.h"

#include <iterator>
#include <string>

#include "input/scans/asc_file.h"
#include "input/scans/brml_file.h"
#include "input/scans/cif_file.h"
#include "input/scans/columns_file.h"
#include "input/scans/d1b_file.h"
#include "input/scans/fullprof_file.h"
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

// The neutron layouts of a grid line and counts: where one of them may look
// like another (a line of counts that happens to be a grid line), the
// reading tells.
constexpr int neutron_layouts = 1;

// Kinds with a magic, a root element or archive members first, then keyword
// layouts, then this program's own header record, then the neutron layouts
// (after it, since its .rit and .uxd records would pass for FullProf's free
// format), then text columns, which many other layouts would also pass for.
constexpr ScanKind kinds[] = {
    {"raw", looks_like_raw, read_raw_file, false, 0},
    {"brml", looks_like_brml, read_brml_file, false, 0},
    {"rasx", looks_like_rasx, read_rasx_file, false, 0},
    {"xrdml", looks_like_xrdml, read_xrdml_file, false, 0},
    {"ras", looks_like_ras, read_ras_file, false, 0},
    {"asc", looks_like_asc, read_asc_file, false, 0},
    {"uxd", looks_like_uxd, read_uxd_file, false, 0},
    {"udf", looks_like_udf, read_udf_file, false, 0},
    {"gsas", looks_like_gsas, read_gsas_file, false, 0},
    {"cif", looks_like_cif, read_cif_file, false, 0},
    {"powconv", looks_like_own_output, read_own_output_file, false, 0},
    {"psi", looks_like_psi, read_psi_file, false, neutron_layouts},
    {"ill", looks_like_ill, read_ill_file, false, neutron_layouts},
    {"d1b", looks_like_d1b, read_d1b_file, false, neutron_layouts},
    {"fullprof", looks_like_fullprof, read_fullprof_file, false, neutron_layouts},
    {"columns", looks_like_columns, read_columns_file, true, 0},
};

// The rows of the group of kinds[first], which recognises the bytes, read
// as each of them that recognises them: see ScanKind::group.
ScanFile read_of_group(std::string_view bytes, std::size_t first, const ScanKind*& kind) {
    const int group = kinds[first].group;
    ScanFile first_read;
    ScanFile whole;
    const ScanKind* reads_whole = nullptr;
    std::string others;  // the words of the further kinds that read the bytes whole
    for (std::size_t k = first; k < std::size(kinds) && kinds[k].group == group; ++k) {
        const ScanKind& row = kinds[k];
        if (k != first && !row.looks_like(bytes)) continue;
        ScanFile file = row.read(bytes);
        if (file.problem == ScanFileProblem::none) {
            if (reads_whole == nullptr) {
                reads_whole = &row;
                whole = std::move(file);
            } else {
                others += " or --kind " + std::string(row.word);
            }
        } else if (k == first) {
            first_read = std::move(file);
        }
    }
    if (reads_whole == nullptr) {
        kind = &kinds[first];
        return first_read;
    }
    kind = reads_whole;
    if (others.empty()) return whole;
    ScanFile unclear;
    unclear.problem = ScanFileProblem::ambiguous;
    unclear.message = "its content reads whole as more than one layout; name the one it is: --kind " +
                      std::string(reads_whole->word) + others;
    return unclear;
}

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
    const ScanKind* kind = nullptr;
    read_of_detected_kind(bytes, kind);
    return kind;
}

ScanFile read_of_detected_kind(std::string_view bytes, const ScanKind*& kind) {
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const ScanKind& row = kinds[k];
        if (!row.looks_like(bytes)) continue;
        if (row.group != 0) return read_of_group(bytes, k, kind);
        ScanFile file = row.read(bytes);
        if (row.read_decides && file.problem == ScanFileProblem::wrong_kind) continue;
        kind = &row;
        return file;
    }
    kind = nullptr;
    return {};
}
