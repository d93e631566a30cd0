// The file kinds that are told from their content: one row each, with the
// word that names it on the command line, how it is recognised and how it is
// read. Detection tries the rows in order and takes the first that
// recognises the bytes, so the most particular kinds come first and plain
// text columns last.
#pragma once

#include <span>
#include <string_view>

#include "input/scans/scan.h"

/// One kind of instrument or text file.
struct ScanKind {
    std::string_view word;                        // for --kind and NAME,KIND (lower case)
    bool (*looks_like)(std::string_view bytes);   // true when the content is of this kind
    ScanFile (*read)(std::string_view bytes);     // the whole file's scans, or its problem
    // When true, looks_like is only a first look, false for content surely
    // of another kind; the content is of this kind when read finds it so
    // (no wrong_kind problem). For kinds that only a whole reading tells.
    bool read_decides;
};

/// Every kind, in the order detection tries them.
std::span<const ScanKind> scan_kinds();
/// The kind named by `word` (any case), or null.
const ScanKind* find_scan_kind(std::string_view word);
/// The first kind that recognises the bytes, or null.
const ScanKind* detect_scan_kind(std::string_view bytes);
/// Detection and reading in one: the first kind that recognises the bytes
/// (null for none) and the file read as that kind, each file read once.
ScanFile read_of_detected_kind(std::string_view bytes, const ScanKind*& kind);
