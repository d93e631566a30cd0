// Reading a file into scan values, by the command line's own reading.
#include "core/file_reading.h"


#include "platform/folders.h"

namespace {

// The title of a scan whose file gives none: the file's name without its
// folder and extension.
std::string stem_of(std::string_view name) {
    // A name of "data/run7.xy" gives the title "run7".
    return platform::name_of(platform::path_of(name).stem());
}

}  // namespace

// A dialogue word or the digits "1" to "3" give that number with no scan kind, so "2" and the
// second dialogue word both give {2, null}; any other word is looked up as a scan kind, with
// number 0.
std::optional<KindChoice> kind_choice(std::string_view word) {
    std::string lower(word);
    // ASCII letters alone, whatever the locale of the program that calls.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::int32_t kind = 1; kind <= 3; ++kind)
        if (lower == dialogue_kind_words[kind - 1] || lower == std::to_string(kind)) return KindChoice{kind, nullptr};
    if (const ScanKind* scan_kind = find_scan_kind(lower)) return KindChoice{0, scan_kind};
    return std::nullopt;
}

FileRead read_file(const ReadRequest& request) {
    FileRead read;
    // The name shown in messages: the name given, else "(bytes)" for a read from memory, else the
    // path.
    const std::string_view name = !request.name.empty() ? request.name
                                  : request.bytes        ? std::string_view("(bytes)")
                                                         : request.path;
    InputRequest input;
    input.name = request.bytes ? name : request.path;
    input.shown = name;
    const std::string title = stem_of(name);
    input.fallback_title = title;
    // The library keeps error columns and uneven angles as read, so its scans report them through
    // has_errors and is_uneven.
    input.with_errors = true;
    input.uneven_kept = true;
    input.bytes = request.bytes;
    input.parameter_bytes = request.parameter_bytes;
    if (!request.kind.empty()) {
        const std::optional<KindChoice> kind = kind_choice(request.kind);
        if (!kind) {
            // An unknown kind is refused with status 3, the value of POWCONV_BAD_ARGUMENT.
            read.failure = Failure{3, std::string(name) + ": no kind is named " + std::string(request.kind)};
            return read;
        }
        input.kind = *kind;
    }
    InputFile file;
    read.failure = read_input_file(input, file);
    if (read.failure) return read;
    read.kind = file.kind_word;
    read.scans_in_file = file.scans_in_file;
    // The notes list the left-out scans first, then the passed-over records.
    read.notes = std::move(file.left_out);
    read.notes.insert(read.notes.end(), file.passed_over.begin(), file.passed_over.end());
    // For a file of three scans named "a.raw", scan 2 gets the source "a.raw, scan 2" and the
    // prefix "a.raw: scan 2: "; a file of one scan gives "a.raw" and "a.raw: ".
    const bool numbered = file.scans_in_file > 1;
    for (InputScan& scan : file.scans) {
        ScanData data;
        data.pattern = std::move(scan.pattern);
        data.angles = std::move(scan.angles);
        data.kind = read.kind;
        data.index = scan.number;
        data.error_column = scan.error_column;
        data.metadata = std::move(scan.metadata);
        data.source = numbered ? std::string(name) + ", scan " + std::to_string(scan.number) : std::string(name);
        data.where = std::string(name) + (numbered ? ": scan " + std::to_string(scan.number) + ": " : ": ");
        read.scans.push_back(std::move(data));
    }
    return read;
}
