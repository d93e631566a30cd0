// Reading a file of one of the dialogue's three kinds (Daresbury, Siemens,
// XY) from a line source: into the dialogue's pattern record, over the
// pattern read before, or into a fresh pattern value for the command line.
// One reader for each kind serves both.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "pattern/pattern.h"
#include "pattern/pattern_record.h"
#include "records/lines/line_source.h"

/// What reading the file came to: 0, or the run-time error number the read
/// ends with (24 when it ends too early, 59 for letters where a number is
/// due, 64 for a number too large, 100 for more points than the limit).
struct DialogueKindRead {
    int error = 0;
    const char* what = "";  // where the read was: "the title line", "the point count" ...
};

/// Reads the lines as the dialogue reads NAME.dat in `kind` (3: XY; 2 and
/// above 3: Siemens; 1 and below: Daresbury) into the record, with the
/// record's point limit. Every value goes straight into its cell; a value
/// the file leaves out (a null value, or everything after a slash) keeps what
/// the cell held, from the pattern read before. The Daresbury angles go to
/// `angles`, kept between reads the same way. The title is the first line's
/// first 56 characters, blank-filled. Counts are not made.
DialogueKindRead read_dialogue_kind(LineSource& lines, std::int32_t kind, PatternRecord& record,
                                    std::span<float, point_limit> angles);

/// Reads the lines as above into a pattern value, with room for up to
/// `limit` points, and makes the counts; the title is the first line's
/// first 56 characters. No errors are set. A fresh pattern gives the file's
/// values and 0 for every value the file leaves out.
DialogueKindRead read_dialogue_kind(LineSource& lines, std::int32_t kind, std::int64_t limit,
                                    Pattern& pattern);

/// The same, from the whole file in memory.
DialogueKindRead read_dialogue_kind(std::string_view bytes, std::int32_t kind, std::int64_t limit,
                                    Pattern& pattern);
