// The C interface's calls on a scan: its values, its wavelengths and what
// the file said of it, processing, adding, and writing.
#include <cmath>
#include <cstring>

#include "capi/handles.h"
#include "core/scan_steps.h"
#include "core/scan_writing.h"
#include "output/axis_values.h"
#include "pattern/point_errors.h"

namespace {

// A scan's points are copied out only into an array of exactly their number.
powconv_status check_copy(powconv_scan* scan, const double* out, size_t count) {
    // out may be null only with a count of 0, and that count passes the next test only for a scan
    // of 0 points.
    if (scan == nullptr || (out == nullptr && count != 0)) return POWCONV_BAD_ARGUMENT;
    // The count must equal the point count, not merely cover it: for a 1000-point scan a count of
    // 1001 is refused with "an array of 1001 values for a scan of 1000 points" and nothing is
    // written.
    if (count != static_cast<size_t>(scan->data.pattern.n)) {
        scan->message = "an array of " + std::to_string(count) + " values for a scan of " +
                        std::to_string(scan->data.pattern.n) + " points";
        return POWCONV_BAD_ARGUMENT;
    }
    return POWCONV_OK;
}

// The angle of point i: as read for uneven angles, else start + i * step in
// double, as the column writers work it out.
double angle_of(const ScanData& data, size_t i) {
    // Uneven angles are the stored values, one per point, indexed directly.
    if (data.uneven()) return data.angles[i];
    const double start = data.pattern.start_angle;
    // The step is widened to double before the multiply, and each point is worked out from the
    // start alone rather than by repeated adding, so rounding does not build up: start 10 and step
    // 0.02 give point 3 as 10 + 3 * 0.02.
    return i == 0 ? start : start + static_cast<double>(i) * static_cast<double>(data.pattern.step);
}

// These are the words the header lists for powconv_scan_wavelength_source; the "" after the switch
// is reached only for a value none of the cases names.
const char* source_word(WavelengthSource source) {
    switch (source) {
        case WavelengthSource::file: return "file";
        case WavelengthSource::title: return "title";
        case WavelengthSource::parameter_file: return "parameter file";
        case WavelengthSource::option: return "given";
    }
    return "";
}

// The axis a word names: "2theta" (or none), "d" or "q", any case; false for another.
bool axis_of(const char* word, Axis& axis) {
    // The axis is set to 2-theta first, so a null word and each of the three 2-theta spellings
    // leave it there.
    axis = Axis::two_theta;
    if (word == nullptr) return true;
    // Only ASCII letters are lowered, as in kind_choice, so "D", "Q" and "2THETA" match whatever
    // the caller's locale.
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "2theta" || lower == "2-theta" || lower == "tth") return true;
    if (lower == "d") axis = Axis::d;
    else if (lower == "q") axis = Axis::q;
    else return false;
    return true;
}

// The format and axis of a write, or the status of a bad one.
powconv_status write_request(powconv_scan* scan, const char* format, const char* axis, WriteRequest& request) {
    // A null format is refused without a message; an unknown word or axis leaves one in the scan.
    if (format == nullptr) return POWCONV_BAD_ARGUMENT;
    request.format = find_format(format);
    if (request.format == nullptr) {
        scan->message = "no format is named " + std::string(format);
        return POWCONV_BAD_ARGUMENT;
    }
    if (!axis_of(axis, request.axis)) {
        // axis is not null here, since axis_of accepts null as 2-theta.
        scan->message = "no axis is named " + std::string(axis) + " (2theta, d or q)";
        return POWCONV_BAD_ARGUMENT;
    }
    return POWCONV_OK;
}

}  // namespace

extern "C" {

const char* powconv_scan_message(const powconv_scan* scan) { return scan != nullptr ? scan->message.c_str() : ""; }
const char* powconv_scan_title(const powconv_scan* scan) {
    return scan != nullptr ? scan->data.pattern.title.c_str() : "";
}
const char* powconv_scan_kind(const powconv_scan* scan) { return scan != nullptr ? scan->data.kind.c_str() : ""; }
size_t powconv_scan_index(const powconv_scan* scan) { return scan != nullptr ? scan->data.index : 0; }
size_t powconv_scan_points(const powconv_scan* scan) {
    return scan != nullptr ? static_cast<size_t>(scan->data.pattern.n) : 0;
}
// This tests the flag set at reading, while powconv_scan_errors tests whether pattern.error holds
// values.
int powconv_scan_has_errors(const powconv_scan* scan) { return scan != nullptr && scan->data.error_column ? 1 : 0; }
int powconv_scan_is_uneven(const powconv_scan* scan) { return scan != nullptr && scan->data.uneven() ? 1 : 0; }

powconv_status powconv_scan_two_theta(powconv_scan* scan, double* out, size_t count) {
    if (const powconv_status status = check_copy(scan, out, count)) return status;
    // Each angle comes from angle_of, so even and uneven scans are copied by the same loop.
    for (size_t i = 0; i < count; ++i) out[i] = angle_of(scan->data, i);
    return POWCONV_OK;
}

powconv_status powconv_scan_intensity(powconv_scan* scan, double* out, size_t count) {
    if (const powconv_status status = check_copy(scan, out, count)) return status;
    for (size_t i = 0; i < count; ++i) out[i] = scan->data.pattern.intensity[i];
    return POWCONV_OK;
}

powconv_status powconv_scan_errors(powconv_scan* scan, double* out, size_t count) {
    if (const powconv_status status = check_copy(scan, out, count)) return status;
    const Pattern& pattern = scan->data.pattern;
    for (size_t i = 0; i < count; ++i)
        out[i] = pattern.error.empty() ? counting_error(pattern.intensity[i]) : pattern.error[i];
    return POWCONV_OK;
}

powconv_status powconv_scan_axis(powconv_scan* scan, const char* axis, double wavelength, double* out, size_t count) {
    // The count is checked first, so a wrong count is reported before a bad axis word.
    if (const powconv_status status = check_copy(scan, out, count)) return status;
    Axis chosen;
    // Unlike the write calls, a null axis is refused here rather than taken as 2-theta.
    if (axis == nullptr || !axis_of(axis, chosen)) {
        scan->message = "no axis is named " + std::string(axis != nullptr ? axis : "(none)") + " (2theta, d or q)";
        return POWCONV_BAD_ARGUMENT;
    }
    const std::optional<Wavelengths>& known = scan->data.pattern.wavelengths;
    // Any wavelength that is not above 0, NaN included since it fails the comparison, means the
    // scan's own; a 2-theta axis needs none and goes on with 0 when the scan has none.
    if (!(wavelength > 0.0)) {
        if (chosen != Axis::two_theta && !known) {
            scan->message = scan->data.where + "no wavelength is known (the file gives none)";
            return POWCONV_NO_WAVELENGTH;
        }
        // With 0 given and a scan whose alpha1 is 1.54, the d or q values are worked out from
        // 1.54.
        wavelength = known ? known->alpha1 : 0.0;
    }
    for (size_t i = 0; i < count; ++i) out[i] = axis_value(chosen, angle_of(scan->data, i), wavelength);
    return POWCONV_OK;
}

powconv_status powconv_scan_wavelength(powconv_scan* scan, int which, double* value) {
    if (scan == nullptr || value == nullptr || which < 1 || which > 3) return POWCONV_BAD_ARGUMENT;
    const std::optional<Wavelengths>& known = scan->data.pattern.wavelengths;
    // alpha1 is present whenever the wavelengths are, while alpha2 and the ratio are optional
    // within them, so a scan with only alpha1 gives 122 for which 2 or 3.
    const std::optional<double> found = !known       ? std::nullopt
                                        : which == 1 ? std::optional<double>(known->alpha1)
                                        : which == 2 ? known->alpha2
                                                     : known->ratio;
    if (!found) return POWCONV_NO_WAVELENGTH;
    *value = *found;
    return POWCONV_OK;
}

const char* powconv_scan_wavelength_source(const powconv_scan* scan) {
    if (scan == nullptr || !scan->data.pattern.wavelengths) return "";
    return source_word(scan->data.pattern.wavelengths->source);
}

powconv_status powconv_scan_set_wavelengths(powconv_scan* scan, double alpha1, double alpha2, double ratio) {
    if (scan == nullptr) return POWCONV_BAD_ARGUMENT;
    // The >= tests refuse negatives and NaN; the sum is infinite when any one of the three is, so
    // one test refuses every infinity.
    if (!(alpha1 >= 0.0 && alpha2 >= 0.0 && ratio >= 0.0) || !std::isfinite(alpha1 + alpha2 + ratio)) {
        scan->message = "a wavelength or ratio that is negative or not a number";
        return POWCONV_BAD_ARGUMENT;
    }
    std::optional<Wavelengths>& known = scan->data.pattern.wavelengths;
    // An alpha1 of 0 removes all the wavelengths, whatever alpha2 and ratio are.
    if (alpha1 == 0.0) {
        known.reset();
        return POWCONV_OK;
    }
    // An alpha2 or ratio of 0 is stored as absent; the source is set after building, so these
    // values read back as "given".
    Wavelengths given = stored_wavelengths(alpha1, alpha2 > 0.0 ? std::optional<double>(alpha2) : std::nullopt,
                                           ratio > 0.0 ? std::optional<double>(ratio) : std::nullopt);
    given.source = WavelengthSource::option;
    known = given;
    return POWCONV_OK;
}

size_t powconv_scan_metadata_count(const powconv_scan* scan) { return scan != nullptr ? scan->metadata.size() : 0; }

const char* powconv_scan_metadata_key(const powconv_scan* scan, size_t index) {
    return scan != nullptr && index < scan->metadata.size() ? scan->metadata[index].first.c_str() : nullptr;
}

const char* powconv_scan_metadata_value(const powconv_scan* scan, size_t index) {
    return scan != nullptr && index < scan->metadata.size() ? scan->metadata[index].second.c_str() : nullptr;
}

powconv_status powconv_scan_process(powconv_scan* scan, const powconv_steps* steps) {
    if (scan == nullptr || steps == nullptr) return POWCONV_BAD_ARGUMENT;
    return guarded(&scan->message, [&]() -> powconv_status {
        // Only the flagged steps are set; the others keep the defaults of ProcessingSteps.
        ProcessingSteps asked;
        if (steps->has_constant) asked.constant = steps->constant;
        if (steps->has_factor) asked.factor = steps->factor;
        if (steps->has_new_step) {
            // The comparison also refuses NaN, and the isfinite test refuses infinity.
            if (!(steps->new_step > 0.0f) || !std::isfinite(steps->new_step)) {
                scan->message = "a new step must be a number above 0";
                return POWCONV_BAD_ARGUMENT;
            }
            asked.new_step = steps->new_step;
        }
        if (steps->group_size < 0) {
            scan->message = "a group size must be 0 (none) or more";
            return POWCONV_BAD_ARGUMENT;
        }
        // A group size of 0 is passed through as no grouping.
        asked.group_size = steps->group_size;
        // The scan's where prefix is passed, so process_scan's messages name the file and, for a
        // file of several scans, the scan.
        if (std::optional<Failure> failure = process_scan(scan->data, asked, scan->data.where))
            return failed(scan->message, *failure);
        return POWCONV_OK;
    });
}

powconv_status powconv_scan_add(powconv_scan* scan, const powconv_scan* added, const float* weights) {
    if (scan == nullptr || added == nullptr) return POWCONV_BAD_ARGUMENT;
    return guarded(&scan->message, [&]() -> powconv_status {
        CombinationWeights chosen;
        // Non-null weights must point at three floats in the order c1, c2, c3; null leaves the
        // defaults of CombinationWeights.
        if (weights != nullptr) chosen = {weights[0], weights[1], weights[2]};
        // Only scan->data is changed; added is read and stays as it was.
        if (std::optional<Failure> failure = add_scan(scan->data, added->data, chosen))
            return failed(scan->message, *failure);
        return POWCONV_OK;
    });
}

powconv_status powconv_scan_write_bytes(powconv_scan* scan, const char* format, const char* axis, const char** bytes,
                                        size_t* size) {
    // The out values are cleared before any failure, so a refused write never leaves a pointer to
    // earlier bytes.
    if (scan == nullptr || bytes == nullptr || size == nullptr) return POWCONV_BAD_ARGUMENT;
    *bytes = nullptr;
    *size = 0;
    return guarded(&scan->message, [&]() -> powconv_status {
        WriteRequest request;
        if (const powconv_status status = write_request(scan, format, axis, request)) return status;
        // The bytes are kept in scan->bytes, which powconv_scan_write_path also fills, so a
        // pointer given here is good only until either write call on this scan or its free.
        if (std::optional<Failure> failure = write_scan_bytes(scan->data, request, scan->bytes))
            return failed(scan->message, *failure);
        *bytes = scan->bytes.data();
        *size = scan->bytes.size();
        return POWCONV_OK;
    });
}

powconv_status powconv_scan_write_path(powconv_scan* scan, const char* format, const char* axis, const char* path) {
    // A null path is refused without a message.
    if (scan == nullptr || path == nullptr) return POWCONV_BAD_ARGUMENT;
    return guarded(&scan->message, [&]() -> powconv_status {
        WriteRequest request;
        if (const powconv_status status = write_request(scan, format, axis, request)) return status;
        if (std::optional<Failure> failure = write_scan_file(scan->data, request, path, scan->bytes))
            return failed(scan->message, *failure);
        return POWCONV_OK;
    });
}

// Deleting null does nothing, so a scan handle left null by a failed call may be passed here.
void powconv_scan_free(powconv_scan* scan) { delete scan; }

}  // extern "C"
