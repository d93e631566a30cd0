// Writing scan values by the command line's writers and checks.
#include "core/scan_writing.h"

#include <string>

#include "input/scans/scan_refusal.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

// Wraps the message in a Failure whose code is the refusal's ScanRefusal value as a number.
Failure refusal(ScanRefusal why, std::string message) {
    return {static_cast<std::uint32_t>(why), std::move(message)};
}

}  // namespace

std::optional<FormatRefusal> format_refusal(const OutputFormatInfo& format, const PatternPoints& points,
                                            const ValueRange& range) {
    // The wavelength check runs first: without wavelengths, a format that needs one is refused,
    // and so is one whose axis follows the pattern's when that axis is d or Q rather than 2-theta.
    if (points.wavelengths == nullptr &&
        (format.needs_wavelength || (points.axis != Axis::two_theta && format.axis == AxisUse::follows)))
        return FormatRefusal{true, {}};
    // Only a format with a cannot_hold check can refuse a layout, and its problem is handed back
    // whole.
    if (format.cannot_hold != nullptr)
        if (std::optional<LayoutProblem> problem = format.cannot_hold(points, range))
            return FormatRefusal{false, std::move(*problem)};
    return std::nullopt;
}

const OutputFormatInfo* find_format(std::string_view word) {
    // Lowered on a copy, so "XY" looks for the word "xy"; the first format in output_formats whose
    // word equals it wins.
    std::string lower(word);
    // ASCII letters alone, whatever the locale of the program that calls.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const OutputFormatInfo* format : output_formats)
        if (format->word == lower) return format;
    return nullptr;
}

std::optional<Failure> write_scan_bytes(const ScanData& scan, const WriteRequest& request, std::string& bytes) {
    // Cleared first, so a refusal leaves the caller's buffer empty.
    bytes.clear();
    const OutputFormatInfo& format = *request.format;
    const std::string what = scan.where + "not written as " + std::string(format.extension) + ": ";
    // These refusals come before any points are built, so they cost nothing for a large scan.
    if (request.axis != Axis::two_theta && format.axis == AxisUse::two_theta_grid)
        return Failure{3, what + "it holds 2-theta on an even grid, and cannot be written against d or Q"};
    // A format with AxisUse::none writes no angles, so only it takes uneven angles.
    if (scan.uneven() && format.axis != AxisUse::none)
        return refusal(ScanRefusal::unevenly_spaced,
                       what + "the scan's angles are unevenly spaced; a new step regrids them");
    PatternPoints points = points_of(scan.pattern);
    points.axis = request.axis;
    points.source = scan.source;
    points.parameter_file = request.parameter_file;
    if (std::optional<FormatRefusal> refused = format_refusal(format, points, value_range(points))) {
        if (refused->no_wavelength)
            return refusal(ScanRefusal::no_wavelength, what + "no wavelength is known (the file gives none)");
        return refusal(ScanRefusal::layout_cannot_hold, what + refused->problem.why);
    }
    RecordText text;
    // The caller's string lends its capacity to the text and gets it back; repeated writes through
    // one string reuse that memory, and 1000 points reserve 1000*32+1024 = 33024 bytes.
    text.bytes = std::move(bytes);
    text.bytes.reserve(expected_file_size(scan.pattern));
    format.write(points, text);
    // Moved back before the fault check, so the buffer is returned to the caller on every path
    // that reaches the writer.
    bytes = std::move(text.bytes);
    if (text.fault)
        return runtime_failure(error_syntax, scan.where + "internal layout fault in " + std::string(format.word));
    return std::nullopt;
}

std::optional<Failure> write_scan_file(const ScanData& scan, const WriteRequest& request, std::string_view path,
                                       std::string& bytes) {
    if (std::optional<Failure> failure = write_scan_bytes(scan, request, bytes)) return failure;
    const std::string shown(path);
    // A name of its own beside the file: the process's number and the first
    // free number after it, taken by creating the file, so that writers on
    // several threads never meet.
    const std::size_t folder_end = path.find_last_of("/\\");
    const std::string folder(folder_end == std::string_view::npos ? "" : path.substr(0, folder_end + 1));
    // Only a name that exists already moves on to the next number; any other refusal to create
    // stops at once.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string temporary = folder + ".powconv-" + std::to_string(platform::process_number()) + "-lib-" +
                                      std::to_string(attempt) + ".tmp";
        const platform::OpenResult file = platform::create_new_file(temporary);
        if (file.handle == platform::no_handle) {
            if (file.refusal == platform::Refusal::exists) continue;
            return runtime_failure(error_open_failure, shown + ": cannot make a file in its folder");
        }
        const bool written = platform::write_record_bytes(file.handle, bytes, false);
        // Closed even when the write failed, so the handle is never left open; both results
        // decide.
        const bool closed = platform::close_file(file.handle);
        if (!written || !closed) {
            // Each failure after creating the temporary deletes it, so no stray file stays in the
            // folder.
            platform::delete_file(temporary);
            return runtime_failure(error_write, shown + ": the system failed to write it (is the disk full?)");
        }
        // The old file is touched only here, after the new bytes are fully written and closed.
        if (!platform::replace_file(temporary, shown)) {
            platform::delete_file(temporary);
            return runtime_failure(error_open_close_parameters, shown + ": cannot put the new file in its place");
        }
        return std::nullopt;
    }
    return runtime_failure(error_open_failure, shown + ": no free temporary name in its folder");
}
