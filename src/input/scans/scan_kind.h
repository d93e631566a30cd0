// One kind of instrument or text file told from its content: the row its
// reader's header declares (raw_kind in raw_file.h, ...), with the word that
// names it on the command line, how it is recognised and how it is read.
// scan_kinds.h orders the rows for detection.
#pragma once

#include <string_view>

#include "input/scans/scan.h"

/// The group of a kind that no other kind is told apart from by reading.
inline constexpr int no_group = 0;
/// The neutron layouts of a grid line and counts: where one of them may look
/// like another (a line of counts that happens to be a grid line), the
/// reading tells.
inline constexpr int neutron_layouts = 1;

/// One kind of instrument or text file.
struct ScanKind {
    std::string_view word;                        // for --kind and NAME,KIND (lower case)
    bool (*looks_like)(std::string_view bytes);   // true when the content is of this kind
    ScanFile (*read)(std::string_view bytes);     // the whole file's scans, or its problem
    // When true, looks_like is only a first look, false for content surely
    // of another kind; the content is of this kind when read finds it so
    // (no wrong_kind problem). For kinds that only a whole reading tells.
    bool read_decides;
    // Not no_group: the group of layouts, side by side in the detection
    // order, that detection tells apart by reading the bytes as every one of
    // them that recognises them. The one that reads them without a problem
    // is their kind; when two or more do, the file is ambiguous and names
    // them; when none does, the first that recognised them says what is wrong.
    int group;
};
