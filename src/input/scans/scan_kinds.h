// The file kinds that are told from their content: one row each, with the
// word that names it on the command line, how it is recognised and how it is
// read. Detection tries the rows in order and takes the first that
// recognises the bytes, so the most particular kinds come first and plain
// text columns last. Rows of one group are layouts that a first look may
// take for one another: the file is read as each of them that recognises
// it, and is of the one that reads it whole.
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
    // Not 0: the group of layouts, side by side in the table, that detection
    // tells apart by reading the bytes as every one of them that recognises
    // them. The one that reads them without a problem is their kind; when two
    // or more do, the file is ambiguous and names them; when none does, the
    // first that recognised them says what is wrong.
    int group;
};

/// Every kind, in the order detection tries them.
std::span<const ScanKind> scan_kinds();
/// The kind named by `word` (any case), or null.
const ScanKind* find_scan_kind(std::string_view word);
/// The kind detection finds for the bytes (see read_of_detected_kind), or null.
const ScanKind* detect_scan_kind(std::string_view bytes);
/// Detection and reading in one: the first kind that recognises the bytes
/// (null for none) and the file read as that kind, each file read once; in a
/// group, the kind that reads the bytes whole, or an ambiguous problem that
/// names the kinds that all do.
ScanFile read_of_detected_kind(std::string_view bytes, const ScanKind*& kind);
