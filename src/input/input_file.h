// Reading a named input file of the command line into pattern values, one a
// scan: its kind named or told from its content, every check that can
// refuse it made, each scan on an even grid. A file that cannot be read or
// converted comes back as a failure that names it as the user gave it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/scans/column_choice.h"
#include "input/scans/scan_kinds.h"
#include "pattern/pattern.h"
#include "records/errors/failure.h"

/// The most points a scan may have on the command line, read or made by a
/// step: far beyond any scan measured today, and small enough that its
/// arrays fit in memory (about 12 bytes a point).
inline constexpr std::int64_t scan_point_limit = 50'000'000;

/// No file beyond this size is read: enough for millions of points in any
/// kind, and small enough to hold in memory.
inline constexpr std::size_t input_file_size_limit = std::size_t{256} << 20;

/// A kind named on the command line: one of the dialogue's (1 to 3), or one
/// told from content; neither: the content tells.
struct KindChoice {
    std::int32_t dialogue_kind = 0;
    const ScanKind* scan_kind = nullptr;
    bool named() const { return dialogue_kind != 0 || scan_kind != nullptr; }
};

/// The words of the dialogue's kinds, for --kind: "daresbury", "siemens", "xy".
inline constexpr std::string_view dialogue_kind_words[] = {"daresbury", "siemens", "xy"};

/// How an input file is to be read.
struct InputRequest {
    std::string_view name;          // as the system is asked for it
    std::string_view shown;         // as the user gave it, for messages
    std::string_view fallback_title;  // the title of a scan whose file gives none
    KindChoice kind;
    bool added = false;             // an --add file, which must hold one scan
    std::optional<float> new_step;  // regrids uneven angles when given
    bool with_errors = false;       // give each point its error
    // The columns to read of a file read as text columns (its kind not
    // named, or named columns); null: the file's header tells, or the first.
    const ColumnChoice* columns = nullptr;
    bool uneven_kept = false;       // uneven angles kept as read, not refused (to show what a file holds)
    // The file's bytes, when they are held in memory already: `name` then
    // only names it, and a GSAS file's parameter file is looked for beside
    // that name unless `parameter_bytes` gives its bytes.
    std::optional<std::string_view> bytes;
    std::optional<std::string_view> parameter_bytes;
};

/// One scan of the file, converted.
struct InputScan {
    Pattern pattern;
    std::size_t number = 1;     // its place in the file, from 1
    bool uneven = false;        // its angles lie on no even grid (kept only when asked): the
                                // pattern's start and end are its first and last angle
    bool error_column = false;  // the file gives each point's error
    bool regridded = false;     // its uneven angles were put on the grid of the new step
    std::vector<double> angles;  // uneven angles kept: each point's angle as read
};

/// What the file held.
struct InputFile {
    std::string_view kind_word;     // the kind read
    std::size_t scans_in_file = 0;  // converted or not
    std::vector<InputScan> scans;   // those converted, in the file's order
    std::vector<std::string> left_out;  // one line for each scan left out: "FILE: scan K: why; left out ..."
    // One line for each scan converted after whose points its reader passed
    // records over: "FILE: bank K: N records after its M points passed over ...".
    std::vector<std::string> passed_over;
};

/// Reads the file; a failure when it cannot be converted at all. Every
/// scan's title comes back as UTF-8, decoded as decoded_title decodes it.
std::optional<Failure> read_input_file(const InputRequest& request, InputFile& file);

/// The failure of a file the system would not open or read, as the user named it.
Failure open_failure(platform::Refusal refusal, std::string_view shown);
