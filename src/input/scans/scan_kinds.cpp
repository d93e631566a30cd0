// The order of the file kinds told from their content.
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

// Kinds with a magic, a root element or archive members first, then keyword
// layouts, then this program's own header record, then the neutron layouts
// (after it, since its .rit and .uxd records would pass for FullProf's free
// format), then text columns, which many other layouts would also pass for.
constexpr const ScanKind* kinds[] = {
    &raw_kind,
    &brml_kind,
    &rasx_kind,
    &xrdml_kind,
    &ras_kind,
    &asc_kind,
    &uxd_kind,
    &udf_kind,
    &gsas_kind,
    &cif_kind,
    &own_output_kind,
    &psi_kind,
    &ill_kind,
    &d1b_kind,
    &fullprof_kind,
    &columns_kind,
};

// The rows of the group of kinds[first], which recognises the bytes, read
// as each of them that recognises them: see ScanKind::group.
ScanFile read_of_group(std::string_view bytes, std::size_t first, const ScanKind*& kind) {
    const int group = kinds[first]->group;
    ScanFile first_read;
    ScanFile whole;
    const ScanKind* reads_whole = nullptr;
    std::string others;  // the words of the further kinds that read the bytes whole
    for (std::size_t k = first; k < std::size(kinds) && kinds[k]->group == group; ++k) {
        const ScanKind& row = *kinds[k];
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
        kind = kinds[first];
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

std::span<const ScanKind* const> scan_kind_rows() { return kinds; }

const ScanKind* find_scan_kind(std::string_view word) {
    for (const ScanKind* row : kinds) {
        const ScanKind& kind = *row;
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
        const ScanKind& row = *kinds[k];
        if (!row.looks_like(bytes)) continue;
        if (row.group != no_group) return read_of_group(bytes, k, kind);
        ScanFile file = row.read(bytes);
        if (row.read_decides && file.problem == ScanFileProblem::wrong_kind) continue;
        kind = &row;
        return file;
    }
    kind = nullptr;
    return {};
}
