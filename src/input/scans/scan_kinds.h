// The file kinds that are told from their content, in the order detection
// tries them: each kind's row (scan_kind.h) is declared in its reader's
// header, and this list only orders them. Detection tries the rows in order and takes the first that
// recognises the bytes, so the most particular kinds come first and plain
// text columns last. Rows of one group are layouts that a first look may
// take for one another: the file is read as each of them that recognises
// it, and is of the one that reads it whole.
#pragma once

#include <ranges>
#include <span>
#include <string_view>

#include "input/scans/scan_kind.h"

/// The rows, in the order detection tries them.
std::span<const ScanKind* const> scan_kind_rows();
/// Every kind, in the order detection tries them, as the rows themselves.
inline auto scan_kinds() {
    return scan_kind_rows() | std::views::transform([](const ScanKind* row) -> const ScanKind& { return *row; });
}
/// The kind named by `word` (any case), or null.
const ScanKind* find_scan_kind(std::string_view word);
/// The kind detection finds for the bytes (see read_of_detected_kind), or null.
const ScanKind* detect_scan_kind(std::string_view bytes);
/// Detection and reading in one: the first kind that recognises the bytes
/// (null for none) and the file read as that kind, each file read once; in a
/// group, the kind that reads the bytes whole, or an ambiguous problem that
/// names the kinds that all do.
ScanFile read_of_detected_kind(std::string_view bytes, const ScanKind*& kind);
