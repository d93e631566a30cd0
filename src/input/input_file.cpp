// Reading a named input file of the command line, with every check that can
// refuse it made before anything is written.
#include "input/input_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>

#include "input/dialogue_kind_file.h"
#include "input/dialogue_kind_layout.h"
#include "input/instrument_parameters.h"
#include "input/scans/columns_file.h"
#include "input/scans/scan_grid.h"
#include "input/scans/scan_refusal.h"
#include "input/scans/text_lines.h"
#include "pattern/point_errors.h"
#include "pattern/title_characters.h"
#include "platform/folders.h"
#include "platform/whole_file.h"
#include "records/numbers/shortest_text.h"

namespace {

Failure refusal(ScanRefusal why, std::string_view shown, std::string_view message) {
    return {static_cast<std::uint32_t>(why), std::string(shown) + ": " + std::string(message)};
}

std::string kind_list() {
    std::string list;
    for (const ScanKind& kind : scan_kinds()) list += (list.empty() ? "" : ", ") + std::string(kind.word);
    return list;
}

// True when a part of the name, between slashes, is longer than any file
// system takes: 255 characters. Such a name is refused as it is, the same
// way on every system, before the system is asked for it.
bool has_overlong_part(std::string_view name) {
    std::size_t characters = 0;
    for (const char c : name) {
        if (c == '/' || c == '\\') characters = 0;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > 255) return true;
    }
    return false;
}

Failure too_large(std::string_view shown) {
    return refusal(ScanRefusal::too_large, shown,
                   "larger than " + std::to_string(input_file_size_limit >> 20) + " MiB, the most a file may have here");
}

// The whole file, or why it cannot be had.
std::optional<Failure> read_bytes(const InputRequest& request, std::string& bytes) {
    if (has_overlong_part(request.name)) return open_failure(platform::Refusal::bad_name, request.shown);
    const platform::WholeFile whole = platform::read_whole_file(request.name, input_file_size_limit, bytes);
    switch (whole.outcome) {
        case platform::WholeFileOutcome::read: return std::nullopt;
        case platform::WholeFileOutcome::refused:
            // A folder is refused as a file the system would not open: it is
            // named for what it is.
            if (whole.refusal == platform::Refusal::access_denied &&
                platform::file_kind(request.name) == platform::FileKind::folder)
                return runtime_failure(error_permission_denied, std::string(request.shown) + ": a folder, not a file");
            return open_failure(whole.refusal, request.shown);
        case platform::WholeFileOutcome::not_a_file:
            return runtime_failure(error_permission_denied,
                                   std::string(request.shown) + ": not a file but a device, pipe or socket");
        case platform::WholeFileOutcome::read_failed:
            return runtime_failure(error_read, std::string(request.shown) + ": the system failed to read it");
        case platform::WholeFileOutcome::too_large: break;
    }
    return too_large(request.shown);
}

std::optional<Failure> too_many_points(std::string_view shown, std::string_view which) {
    return runtime_failure(error_point_limit, std::string(shown) + ": " + std::string(which) + "more than " +
                                                  std::to_string(scan_point_limit) + " points, the most a scan may have");
}

// What the content of a file refused as not of the kind named says it is,
// for the message: the kind detection finds, unless it is text columns that
// cannot be read as they are (a lone number before them, which may be a
// point count); then the dialogue's kind whose layout it has, else text
// columns where detection finds them, else none.
std::string content_kind(std::string_view bytes, const ScanKind* named, std::int32_t named_dialogue_kind) {
    const ScanKind* detected = nullptr;
    const ScanFile read = read_of_detected_kind(bytes, detected);
    if (detected == named) detected = nullptr;
    const bool plain_columns = read.problem == ScanFileProblem::none && !read.ambiguous;
    if (detected != nullptr && (detected->word != "columns" || plain_columns))
        return "its content is of the kind " + std::string(detected->word);
    for (std::int32_t kind = 1; kind <= 3; ++kind)
        if (kind != named_dialogue_kind && !dialogue_layout_misfit(bytes, kind))
            return "its content is of the kind " + std::string(dialogue_kind_words[kind - 1]);
    return detected != nullptr ? "its content is of the kind columns" : "its content is of no kind known";
}

// The lines of a text file that hold numbers alone (separated by blanks,
// tabs, commas or semicolons); 0 for a file that is not text.
std::size_t number_lines(std::string_view bytes) {
    if (!looks_like_text(bytes)) return 0;
    TextLines lines(bytes);
    std::string_view line;
    std::size_t count = 0;
    while (lines.next(line)) {
        std::string_view fields[16];
        const std::size_t found = split_fields(line, " \t,;", fields, std::size(fields));
        bool numbers = found > 0;
        double value;
        for (std::size_t k = 0; k < std::min(found, std::size(fields)) && numbers; ++k)
            numbers = read_double(fields[k], value);
        count += numbers ? 1 : 0;
    }
    return count;
}

// The most lines of numbers a file of one point holds, of any kind: the XY
// kind's point count, start, step and its one record.
constexpr std::size_t one_point_number_lines = 4;
// Text columns hold a point a line, after a header that may hold one line
// of a number (DASH's wavelength): a file of one point has two at most.
constexpr std::size_t one_point_column_lines = 2;

// Why a file is not read as its layout means when the points read are few
// against the lines of numbers it holds: fewer than two points of more
// lines than a file of one point has (`one_point_lines`), or fewer points
// than half its lines of numbers (a kind that holds several points a line
// gives more points than lines). Nothing when it is not such a file. A
// reading that stops early, at a line it does not take for data, would
// otherwise convert what comes before and drop the rest without a word.
std::optional<std::string> too_few_points(std::int64_t points, std::string_view bytes,
                                          std::size_t one_point_lines = one_point_number_lines) {
    const auto read = static_cast<std::size_t>(std::max<std::int64_t>(points, 0));
    // Most files hold more points than half their lines, numbers or not:
    // they need no counting.
    if (read >= 2 && 2 * read >= static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1)
        return std::nullopt;
    const std::size_t lines = number_lines(bytes);
    if (read < 2 ? lines <= one_point_lines : 2 * read >= lines) return std::nullopt;
    return "its data end after " + std::to_string(points) + (points == 1 ? " point" : " points") +
           ", though it holds " + std::to_string(lines) + " lines of numbers";
}

// Why a scan's x is no 2-theta angle: it reaches beyond 180 degrees either
// way, as times of flight (microseconds) and channel numbers do; nothing
// for a scan within them. `first` and `last` are its lowest and highest x.
std::optional<std::string> beyond_two_theta(double first, double last) {
    // Angles beyond single precision are damaged, and said so later.
    constexpr double largest = std::numeric_limits<float>::max();
    if ((first >= -180.0 && last <= 180.0) || !(std::fabs(first) <= largest && std::fabs(last) <= largest))
        return std::nullopt;
    return "its x runs from " + shortest_text(static_cast<float>(first)) + " to " +
           shortest_text(static_cast<float>(last)) +
           ", beyond the 180 degrees of any 2-theta angle: time of flight or channel numbers, likely, not 2-theta";
}

// The lowest and highest x of a scan as read.
std::optional<std::string> beyond_two_theta(const Scan& scan) {
    if (scan.intensity.empty()) return std::nullopt;
    if (scan.angle_per_point) {
        if (scan.angles.empty()) return std::nullopt;
        const auto [lowest, highest] = std::minmax_element(scan.angles.begin(), scan.angles.end());
        return beyond_two_theta(*lowest, *highest);
    }
    const double end = scan.start + static_cast<double>(scan.intensity.size() - 1) * scan.step;
    return beyond_two_theta(std::min(scan.start, end), std::max(scan.start, end));
}

// A file of the dialogue's kinds: one scan, read as the dialogue reads it.
std::optional<Failure> read_dialogue_file(const InputRequest& request, std::string_view bytes, InputFile& file) {
    const std::int32_t kind = request.kind.dialogue_kind;
    file.kind_word = dialogue_kind_words[kind <= 1 ? 0 : kind == 3 ? 2 : 1];
    file.scans_in_file = 1;
    InputScan scan;
    const DialogueKindRead read = read_dialogue_kind(bytes, kind, scan_point_limit, scan.pattern);
    // The file is read as the dialogue reads it, and refused where its lines
    // are of another layout, whatever the read made of them, and where the
    // read took what is not of the kind without a word.
    const std::optional<LayoutMisfit> misfit = dialogue_layout_misfit(
        bytes, kind, read.error == 0 ? std::optional<std::int64_t>(scan.pattern.n) : std::nullopt);
    const auto not_of_kind = [&] {
        return refusal(ScanRefusal::not_of_kind_given, request.shown,
                       "not of the kind " + std::string(file.kind_word) + ": " + misfit->what + "; " +
                           content_kind(bytes, nullptr, kind));
    };
    if (misfit && misfit->other_layout) return not_of_kind();
    if (read.error == error_point_limit) return too_many_points(request.shown, "");
    if (read.error != 0) {
        const std::string where = std::string(request.shown) + ": " + std::string(file.kind_word) + " file, " + read.what;
        switch (read.error) {
            case error_end_of_file: return runtime_failure(read.error, where + ": the file ends too early");
            case error_syntax: return runtime_failure(read.error, where + ": something other than a number where a number is due");
            case error_input_conversion: return runtime_failure(read.error, where + ": a number too large for its place");
            default: return runtime_failure(read.error, where + ": cannot be read");
        }
    }
    if (misfit) return not_of_kind();
    if (const std::optional<std::string> few = too_few_points(scan.pattern.n, bytes))
        return refusal(ScanRefusal::not_of_kind_given, request.shown,
                       "not of the kind " + std::string(file.kind_word) + ": " + *few + "; " +
                           content_kind(bytes, nullptr, kind));
    const Pattern& pattern = scan.pattern;
    if (const std::optional<std::string> beyond =
            beyond_two_theta(std::min(pattern.start_angle, pattern.end_angle), std::max(pattern.start_angle, pattern.end_angle)))
        return refusal(ScanRefusal::scan_refused, request.shown, *beyond);
    if (request.with_errors) {
        scan.pattern.error.resize(scan.pattern.intensity.size());
        set_errors(scan.pattern.error, scan.pattern.intensity);
    }
    file.scans.push_back(std::move(scan));
    return std::nullopt;
}

// The wavelengths of NAME.prm, NAME.instprm (or .PRM, .INSTPRM) beside
// NAME.ext, the first that gives one; or of the parameter file's bytes
// where the caller holds them.
std::optional<Wavelengths> beside_parameter_file(std::string_view name, std::optional<std::string_view> given) {
    if (given) {
        std::optional<Wavelengths> wavelengths = parameter_file_wavelengths(*given);
        if (wavelengths) wavelengths->source = WavelengthSource::parameter_file;
        return wavelengths;
    }
    const std::filesystem::path path = platform::path_of(name);
    const std::string base = platform::name_of(path.parent_path() / path.stem());
    for (const char* extension : {".prm", ".instprm", ".PRM", ".INSTPRM"}) {
        std::string text;
        const platform::WholeFile whole = platform::read_whole_file(base + extension, std::size_t{1} << 20, text);
        if (whole.outcome != platform::WholeFileOutcome::read) continue;
        if (std::optional<Wavelengths> wavelengths = parameter_file_wavelengths(text)) {
            wavelengths->source = WavelengthSource::parameter_file;
            wavelengths->source_file = base + extension;
            return wavelengths;
        }
    }
    return std::nullopt;
}

// Why a scan of a file of several is refused, after its number in the
// file ("scan 2: ..."), which is not said twice where the reader's reason
// begins with it.
std::string scan_refusal_text(const Scan& scan, std::size_t number) {
    const std::string which = "scan " + std::to_string(number) + ": ";
    return scan.refusal.starts_with(which) ? scan.refusal : which + scan.refusal;
}

}  // namespace

Failure open_failure(platform::Refusal refusal, std::string_view shown) {
    const std::string file(shown);
    switch (refusal) {
        case platform::Refusal::not_found: return runtime_failure(error_file_not_found, file + ": no such file");
        case platform::Refusal::access_denied:
            return runtime_failure(error_permission_denied, file + ": permission denied");
        case platform::Refusal::no_device: return runtime_failure(error_no_device, file + ": no such device");
        case platform::Refusal::bad_name:
            return runtime_failure(error_file_name, file + ": a name the system cannot take (too long, or not a name)");
        case platform::Refusal::exists: return runtime_failure(error_file_exists, file + ": the name is taken");
        default: break;
    }
    return runtime_failure(error_open_failure,
                           file + ": the system would not open it (too many files open, or the file is locked)");
}

namespace {

// The file's scans, each as its kind reads it, their titles as the file holds them.
std::optional<Failure> read_scans(const InputRequest& request, InputFile& file) {
    // Bytes the caller holds are read where they are; a file is read whole.
    std::string held;
    std::string_view bytes;
    if (request.bytes) {
        if (request.bytes->size() > input_file_size_limit) return too_large(request.shown);
        bytes = *request.bytes;
    } else {
        if (std::optional<Failure> failure = read_bytes(request, held)) return failure;
        bytes = held;
    }
    const std::string_view shown = request.shown;
    if (bytes.empty()) {
        const std::uint32_t status = request.kind.dialogue_kind != 0 ? severity_severe | error_end_of_file
                                     : request.kind.named()           ? static_cast<std::uint32_t>(ScanRefusal::not_of_kind_given)
                                                                      : static_cast<std::uint32_t>(ScanRefusal::no_known_kind);
        return Failure{status, std::string(shown) + ": the file is empty"};
    }
    if (request.kind.dialogue_kind != 0) return read_dialogue_file(request, bytes, file);

    const ScanKind* kind = request.kind.scan_kind;
    // Columns chosen by the user make the file one of text columns, unless
    // it is named as of another kind.
    const bool columns_chosen = request.columns != nullptr && (kind == nullptr || kind->word == "columns");
    if (columns_chosen) kind = find_scan_kind("columns");
    ScanFile scan_file = columns_chosen   ? read_chosen_columns(bytes, *request.columns)
                         : kind != nullptr ? kind->read(bytes)
                                           : read_of_detected_kind(bytes, kind);
    if (kind == nullptr) {
        // A zip archive whose end is missing is no kind at all to detection:
        // it is said what it is.
        if (bytes.starts_with(std::string_view("PK\x03\x04", 4)))
            return refusal(ScanRefusal::damaged, shown,
                           "a damaged or cut zip archive (its directory at the end cannot be found); brml and rasx "
                           "files are zip archives");
        return refusal(ScanRefusal::no_known_kind, shown,
                       "of no kind known from its content (" + kind_list() +
                           "); a file of the kinds daresbury, siemens or xy needs --kind");
    }
    file.kind_word = kind->word;
    const std::string kind_word(kind->word);
    if (scan_file.problem != ScanFileProblem::none) {
        const ScanRefusal why = refusal_for(scan_file.problem, request.kind.scan_kind != nullptr || columns_chosen);
        const std::string prefix = why == ScanRefusal::not_of_kind_given && columns_chosen ? "--columns: "
                                   : why == ScanRefusal::not_of_kind_given ? "not of the kind " + kind_word + ": "
                                   : why == ScanRefusal::damaged       ? "damaged " + kind_word + " file: "
                                   : why == ScanRefusal::ambiguous     ? "ambiguous: "
                                                                       : "";
        // A file not of the kind named is said what it is.
        const bool named_kind = why == ScanRefusal::not_of_kind_given && !columns_chosen;
        return refusal(why, shown,
                       prefix + scan_file.message + (named_kind ? "; " + content_kind(bytes, kind, 0) : ""));
    }
    if (scan_file.ambiguous && request.kind.scan_kind == nullptr)
        return refusal(ScanRefusal::ambiguous, shown,
                       "ambiguous: text columns after a line of a single number, which may also be a point count "
                       "of the xy or siemens kind; give --kind columns, or the kind it is");
    std::vector<Scan>& scans = scan_file.scans;
    if (scans.empty()) return refusal(ScanRefusal::damaged, shown, "damaged " + kind_word + " file: no scan");
    if (request.added && scans.size() > 1)
        return refusal(ScanRefusal::several_scans_added, shown,
                       "holds " + std::to_string(scans.size()) +
                           " scans; --add takes a file of one scan, since which to add is not said");
    file.scans_in_file = scans.size();

    // A scan the reader refused is left out of a file of several, which the
    // others still convert; a file of none left is refused whole.
    std::size_t refused = 0;
    for (const Scan& scan : scans) refused += scan.refusal.empty() ? 0 : 1;
    if (refused == scans.size())
        return refusal(ScanRefusal::scan_refused, shown,
                       scans.size() > 1 ? "no scan can be converted; " + scan_refusal_text(scans.front(), 1)
                                        : scans.front().refusal);

    std::int64_t points_read = 0;  // before any new grid
    for (std::size_t k = 0; k < scans.size(); ++k) {
        Scan& scan = scans[k];
        const std::string which = scans.size() > 1 ? "scan " + std::to_string(k + 1) + ": " : "";
        if (!scan.refusal.empty()) {
            file.left_out.push_back(std::string(shown) + ": " + scan_refusal_text(scan, k + 1) +
                                    "; left out, the other scans are converted");
            continue;
        }
        if (scan.intensity.empty()) return refusal(ScanRefusal::damaged, shown, which + "a scan of no points");
        // Nothing but 2-theta is taken for 2-theta, whatever the reader: an
        // x beyond 180 degrees refuses the file, as one scan of another
        // axis shows that its others are too.
        if (const std::optional<std::string> beyond = beyond_two_theta(scan))
            return refusal(ScanRefusal::scan_refused, shown, which + *beyond);
        points_read += static_cast<std::int64_t>(scan.intensity.size());
        std::string why;
        bool uneven = false, regridded = false;
        std::vector<double> angles;
        switch (settle_grid(scan, request.new_step, static_cast<std::size_t>(scan_point_limit), why)) {
            case GridOutcome::even: break;
            case GridOutcome::regridded: regridded = true; break;
            case GridOutcome::uneven:
                if (!request.uneven_kept || request.new_step)
                    return refusal(ScanRefusal::unevenly_spaced, shown,
                                   which + "unevenly spaced angles (" + why + "); --step STEP regrids them");
                // Kept as read: from the first angle to the last by their
                // mean step, and said to be uneven.
                uneven = true;
                scan.start = scan.angles.front();
                scan.step = (scan.angles.back() - scan.angles.front()) / static_cast<double>(scan.angles.size() - 1);
                angles = std::move(scan.angles);
                scan.angles.clear();
                scan.angle_per_point = false;
                break;
        }
        if (scan.intensity.size() > static_cast<std::size_t>(scan_point_limit))
            return too_many_points(shown, which);
        // Angles that stay where they are, or go back, are no powder pattern
        // on a grid: reading them as one would give a step of 0 or less.
        if (scan.intensity.size() > 1 && !(scan.step > 0.0))
            return refusal(ScanRefusal::damaged, shown,
                           "damaged " + kind_word + " file: " + which +
                               (scan.step == 0.0 ? "every angle is the same" : "the angles go down, not up"));
        // Angles are held in single precision: start, step and end must fit.
        const double end = scan.start + static_cast<double>(scan.intensity.size() - 1) * scan.step;
        constexpr double largest = std::numeric_limits<float>::max();
        if (!(std::fabs(scan.start) <= largest && std::fabs(scan.step) <= largest && std::fabs(end) <= largest))
            return refusal(ScanRefusal::damaged, shown,
                           "damaged " + kind_word + " file: " + which + "angles beyond single precision");
        if (!scan.passed_over.empty()) file.passed_over.push_back(std::string(shown) + ": " + scan.passed_over);
        const bool error_column = !scan.error.empty();
        file.scans.push_back({pattern_from_scan(std::move(scan), request.fallback_title, request.with_errors), k + 1,
                              uneven, error_column, regridded, std::move(angles)});
    }
    // A file whose points read are few against its lines of numbers is not
    // read as its layout means: refused, never converted to what was read.
    // The lines of scans left out were not read for points: of such a file
    // only fewer than two points are too few.
    if (const std::optional<std::string> few =
            too_few_points(points_read, bytes, kind_word == "columns" ? one_point_column_lines : one_point_number_lines);
        few && (points_read < 2 || file.left_out.empty())) {
        if (columns_chosen) return refusal(ScanRefusal::not_of_kind_given, shown, "--columns: " + *few);
        if (request.kind.scan_kind != nullptr)
            return refusal(ScanRefusal::not_of_kind_given, shown,
                           "not of the kind " + kind_word + ": " + *few + "; " + content_kind(bytes, kind, 0));
        return refusal(ScanRefusal::damaged, shown, "damaged " + kind_word + " file: " + *few);
    }
    // A GSAS file keeps its wavelength in the instrument parameter file
    // beside it, of the same base name; one the file's own title gives wins.
    if (kind_word == "gsas")
        if (const std::optional<Wavelengths> wavelengths = beside_parameter_file(request.name, request.parameter_bytes))
            for (InputScan& scan : file.scans)
                if (!scan.pattern.wavelengths) scan.pattern.wavelengths = wavelengths;
    return std::nullopt;
}

}  // namespace

std::optional<Failure> read_input_file(const InputRequest& request, InputFile& file) {
    std::optional<Failure> failure = read_scans(request, file);
    // Every title, of every kind, is decoded here once into UTF-8 (a byte of
    // an 8-bit code page as its Latin-1 character), so that each format
    // writes it in the encoding it states and --info shows it as it is.
    for (InputScan& scan : file.scans) scan.pattern.title = decoded_title(scan.pattern.title);
    return failure;
}
