// Reading a file of one of the dialogue's three kinds (Daresbury, Siemens,
// XY) into a pattern value: the command line's way, from the whole file in
// memory, with the same free-format reading the dialogue does and no fixed
// limit on the points.
#pragma once

#include <cstdint>
#include <string_view>

#include "pattern/pattern.h"

/// What reading the file came to: 0, or the run-time error number the
/// dialogue's read of it would end with (24 when it ends too early, 59 for
/// letters where a number is due, 64 for a number too large, 100 for more
/// points than `point_limit`).
struct DialogueKindRead {
    int error = 0;
    const char* what = "";  // where the read was: "the title line", "the point count" ...
};

/// Reads the bytes as the dialogue reads NAME.dat in `kind` (3: XY; 2 and
/// above 3: Siemens; 1 and below: Daresbury) into `pattern`; the title is
/// the first line's first 56 characters. No errors are set.
DialogueKindRead read_dialogue_kind(std::string_view bytes, std::int32_t kind, std::int64_t point_limit,
                                    Pattern& pattern);
