// Reading a named scan file, with every check that can refuse it made before
// anything is written.
#include "input/scans/read_scan_file.h"

#include <cmath>
#include <limits>
#include <string>

#include "input/read_pattern.h"
#include "input/scans/scan_grid.h"
#include "input/scans/scan_refusal.h"
#include "platform/whole_file.h"
#include "records/units/failure_report.h"
#include "records/unit_table/file_name.h"

namespace {

// Reports name the file by its full path on unit 21, as a failed open of it
// on that unit would.
[[noreturn]] void report_on_input_unit(int error_number, std::string_view name) {
    KeptName kept;
    make_kept_name(trimmed_name(name), kept);
    report_failure(severity_severe | static_cast<std::uint32_t>(error_number), input_unit, kept.view());
}

std::string kind_list() {
    std::string list;
    for (const ScanKind& kind : scan_kinds()) list += (list.empty() ? "" : ", ") + std::string(kind.word);
    return list;
}

}  // namespace

std::vector<Scan> read_scan_file(const ScanFileRequest& request, bool& regridded) {
    std::string bytes;
    const platform::WholeFile whole = platform::read_whole_file(request.name, scan_file_size_limit, bytes);
    switch (whole.outcome) {
        case platform::WholeFileOutcome::read: break;
        case platform::WholeFileOutcome::refused: report_on_input_unit(open_error_number(whole.refusal), request.name);
        case platform::WholeFileOutcome::read_failed: report_on_input_unit(error_read, request.name);
        case platform::WholeFileOutcome::too_large:
            refuse_file(ScanRefusal::too_large, request.shown,
                        "larger than " + std::to_string(scan_file_size_limit >> 20) +
                            " MiB, more than any scan of 40000 points takes");
    }

    const ScanKind* kind = request.kind;
    ScanFile file = kind != nullptr ? kind->read(bytes) : read_of_detected_kind(bytes, kind);
    if (kind == nullptr)
        refuse_file(ScanRefusal::no_known_kind, request.shown,
                    "of no kind known from its content (" + kind_list() +
                        "); a file of the kinds daresbury, siemens or xy needs --kind");
    const std::string kind_word(kind->word);
    if (file.problem != ScanFileProblem::none) {
        const ScanRefusal why = refusal_for(file.problem, request.kind != nullptr);
        const std::string prefix = why == ScanRefusal::not_of_kind_given ? "not of the kind " + kind_word + ": "
                                   : why == ScanRefusal::damaged       ? "damaged " + kind_word + " file: "
                                                                       : "";
        refuse_file(why, request.shown, prefix + file.message);
    }
    if (file.ambiguous && request.kind == nullptr)
        refuse_file(ScanRefusal::ambiguous, request.shown,
                    "ambiguous: text columns after a line of a single number, which may also be a point count "
                    "of the xy or siemens kind; give --kind columns, or the kind it is");
    if (file.scans.empty()) refuse_file(ScanRefusal::damaged, request.shown, "damaged " + kind_word + " file: no scan");
    if (request.added && file.scans.size() > 1)
        refuse_file(ScanRefusal::several_scans_added, request.shown,
                    "holds " + std::to_string(file.scans.size()) +
                        " scans; --add takes a file of one scan, since which to add is not said");

    // A scan the reader refused is left out of a file of several, which the
    // others still convert; a file of none left is refused whole.
    std::size_t refused = 0;
    for (const Scan& scan : file.scans) refused += scan.refusal.empty() ? 0 : 1;
    if (refused == file.scans.size()) {
        const Scan& scan = file.scans.front();
        refuse_file(ScanRefusal::scan_refused, request.shown,
                    file.scans.size() > 1 ? "no scan can be converted; scan 1: " + scan.refusal : scan.refusal);
    }

    regridded = false;
    for (std::size_t k = 0; k < file.scans.size(); ++k) {
        Scan& scan = file.scans[k];
        const std::string which = file.scans.size() > 1 ? "scan " + std::to_string(k + 1) + ": " : "";
        if (!scan.refusal.empty()) {
            write_refusal_line(request.shown, which + scan.refusal + "; left out, the other scans are converted");
            continue;
        }
        if (scan.intensity.empty()) refuse_file(ScanRefusal::damaged, request.shown, which + "a scan of no points");
        std::string why;
        switch (settle_grid(scan, request.new_step, why)) {
            case GridOutcome::even: break;
            case GridOutcome::regridded: regridded = true; break;
            case GridOutcome::uneven:
                refuse_file(ScanRefusal::unevenly_spaced, request.shown,
                            which + "unevenly spaced angles (" + why + "); --step STEP regrids them");
        }
        if (scan.intensity.size() > static_cast<std::size_t>(point_limit))
            report_on_input_unit(error_point_limit, request.name);
        // Angles are held in single precision: start, step and end must fit.
        const double end = scan.start + static_cast<double>(scan.intensity.size() - 1) * scan.step;
        constexpr double largest = std::numeric_limits<float>::max();
        if (!(std::fabs(scan.start) <= largest && std::fabs(scan.step) <= largest && std::fabs(end) <= largest))
            refuse_file(ScanRefusal::damaged, request.shown,
                        "damaged " + kind_word + " file: " + which + "angles beyond single precision");
    }
    return std::move(file.scans);
}
