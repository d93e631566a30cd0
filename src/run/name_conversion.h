// Converting one NAME of the command line: its file and the --add files read
// into pattern values, combined, processed and written as the formats asked
// for, each scan of the file a set of files of its own. A NAME's file is
// read first and its outputs named, so that the run can plan every output
// before any is written; then it is converted. A failure comes back as a
// value; nothing of the NAME is then changed on disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pattern/pattern.h"
#include "platform/paths.h"
#include "records/formats/record_text.h"
#include "records/errors/failure.h"
#include "run/command_line.h"
#include "run/contact_sheet.h"

/// Where a NAME is read from and written to, worked out before any is converted.
struct NamePlan {
    const PatternFile* file = nullptr;
    std::string input;       // the file read: NAME as given, or NAME.dat
    std::string shown;       // the file read as messages show it (control characters escaped)
    platform::NameState input_state;  // what the file read is to the system, looked up once
    std::string base;        // the output files' names without their extension
    std::string title;       // the title of a scan whose file gives none: the input's name without folder and extension
    std::optional<Failure> refused;  // refused before it is converted
};

/// What converting a NAME came to: its status (0 when it converted whole),
/// and the text for standard output and standard error, lines of text.
struct NameOutcome {
    std::uint32_t status = 0;
    std::string output;
    std::string errors;
    std::vector<SheetEntry> plots;  // the plots it wrote, for the contact sheet
    bool wrote = false;             // some file of it was written (with a status: it converted in part)
};

/// The plan of NAME: the file it stands for, and the base of its outputs
/// beside it or in `output_dir`.
NamePlan plan_name(const PatternFile& file, const std::string& output_dir);

/// Reads the file the plan names as `read` asks, with the name and kind of
/// the plan. A missing NAME.dat, looked for because NAME itself does not
/// exist, is said to be missing under both names.
std::optional<Failure> read_plan_input(const NamePlan& plan, InputRequest read, InputFile& input);

/// A NAME's file as read for its conversion, and the files its conversion
/// may write, before they are planned.
struct NameInput {
    InputFile file;
    std::optional<Failure> failure;    // it cannot be converted: the NAME fails with this
    std::vector<std::string> outputs;  // of every scan, a file for each format asked for
    bool kept = true;                  // false: `file` was let go to save memory, and is read again
};

/// Reads NAME's file as its conversion reads it, and names its outputs.
NameInput read_name_input(const ConversionRequest& request, const NamePlan& plan);

/// Lets go of the points read, keeping the outputs named: the conversion
/// reads the file again, and fails should it no longer give those outputs.
void let_go(NameInput& input);

/// One --add pattern, with its name as shown and what it is to the system.
struct AddedPattern {
    Pattern pattern;
    std::string name;   // the file read
    std::string shown;  // as messages show it
    platform::NameState state;
};

/// The --add patterns, read once for every NAME of a run, in order; or the
/// failure of the first that could not be read, which refuses every NAME.
struct AddedPatterns {
    std::vector<AddedPattern> patterns;
    std::optional<Failure> failure;
};
AddedPatterns read_added_patterns(const ConversionRequest& request);

/// Work space that one thread uses again for every NAME it converts: the
/// bytes of each output file are made here.
struct ConversionSpace {
    RecordText text;
};

/// Converts the NAME from its file as read, as the request asks, with the
/// --add patterns read for it; its outputs are those planned. Safe to call
/// on several threads at once for different NAMEs, each with its own space.
NameOutcome convert_name(const ConversionRequest& request, const AddedPatterns& added, const NamePlan& plan,
                         NameInput& input, ConversionSpace& space);
