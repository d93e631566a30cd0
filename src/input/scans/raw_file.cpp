// Bruker RAW files, versions 1 to 4: see raw_file.h.
//
// The layouts, by offset from the start of the file or of the range:
// - version 1: "RAW ", then ranges one after another, each a 152-byte header
//   (steps at 0, step at 8, 2-theta start at 20 as 4-byte floats, the sample
//   name in 32 bytes at 36, a "following range" flag at 148) and its data;
//   a later range may repeat "RAW " before its header.
// - version 2: a 256-byte file header (range count, 2 bytes, at 4); each range
//   a header of its own length (2 bytes at 0; steps, 2 bytes, at 2; step and
//   start as 4-byte floats at 12 and 16), then its data.
// - version 3: a 712-byte file header (range count at 12, the date of the
//   measurement in 10 bytes at 16 and its time in 10 at 26, sample identifier in
//   60 bytes at 326, the K-alpha1 and K-alpha2 wavelengths as doubles at 624
//   and 632, their intensity ratio as a double at 648); each range a header of 304 bytes (steps at 4, 2-theta
//   start as a double at 16, step as a double at 176, the time a step counts
//   as a float at 192, the size of the supplementary headers that follow it
//   at 256), then its data.
// - version 4: a 61-byte file header (the date in 12 bytes at 12, the time
//   in 10 at 24), then metadata segments (type and length,
//   4 bytes each; type 10 holds a named value such as SAMPLEID, type 30 the
//   K-alpha1 and K-alpha2 wavelengths and their ratio as doubles at 80, 88
//   and 104) until one of
//   type 0 or 160 opens the first range. Each range: a 160-byte header (scan
//   type in 24 bytes at 32, start and step as doubles at 72 and 80, steps at
//   88, the time a step counts as a float at 92, bytes per datum at 136,
//   size of the extra header segments at 140),
//   the extra segments, then the data.
// Every count, length and offset is checked against the file before use.
// The dates are kept as written ("06/05/08", "07/11/2018"): whether the day
// or the month comes first, the files do not say.
#include "input/scans/raw_file.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {

/// The file's bytes, read little-endian at checked offsets.
struct Bytes {
    std::string_view all;

    bool has(std::size_t at, std::size_t count) const { return at <= all.size() && all.size() - at >= count; }
    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(all[at]) |
                                          static_cast<unsigned char>(all[at + 1]) << 8);
    }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    }
    float f32(std::size_t at) const { return std::bit_cast<float>(u32(at)); }
    double f64(std::size_t at) const {
        return std::bit_cast<double>(static_cast<std::uint64_t>(u32(at)) | static_cast<std::uint64_t>(u32(at + 4)) << 32);
    }
    /// A fixed-size text field: up to its first zero byte, blanks around it removed.
    std::string text(std::size_t at, std::size_t count) const {
        std::string_view field = all.substr(at, count);
        field = field.substr(0, field.find('\0'));
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string_view::npos) return {};
        return std::string(field.substr(first, field.find_last_not_of(' ') - first + 1));
    }
};

/// The date and time fields joined as the file writes them: "06/05/08 11:45:35".
std::string date_and_time(const Bytes& bytes, std::size_t date, std::size_t date_size, std::size_t time,
                          std::size_t time_size) {
    const std::string day = bytes.text(date, date_size), clock = bytes.text(time, time_size);
    return day.empty() || clock.empty() ? day + clock : day + " " + clock;
}

/// The time a step counts: a positive float, else none.
std::optional<double> step_time(const Bytes& bytes, std::size_t at) {
    const float seconds = bytes.f32(at);
    if (!std::isfinite(seconds) || !(seconds > 0.0f)) return std::nullopt;
    return seconds;
}

std::string range_name(std::size_t index) {
    return "range " + std::to_string(index + 1);
}

/// Reads `steps` 4-byte floats at `at` into the scan's intensities; false
/// (and a message) when they do not fit in the file or one is not a number.
bool read_intensities(const Bytes& bytes, std::size_t at, std::uint64_t steps, std::size_t index, Scan& scan,
                      std::string& message) {
    if (!bytes.has(at, 0) || steps > (bytes.all.size() - at) / 4) {
        message = range_name(index) + " holds more steps than the file has bytes";
        return false;
    }
    scan.intensity.resize(static_cast<std::size_t>(steps));
    for (std::size_t step = 0; step < scan.intensity.size(); ++step) {
        const float value = bytes.f32(at + 4 * step);
        if (!std::isfinite(value)) {
            message = range_name(index) + " holds a value that is not a number";
            return false;
        }
        scan.intensity[step] = value;
    }
    return true;
}

ScanFile read_version_1(const Bytes& bytes) {
    constexpr std::size_t header = 152;
    ScanFile file;
    std::size_t at = 4;
    for (std::uint32_t following = 1; following != 0;) {
        const std::size_t index = file.scans.size();
        if (index > 0 && bytes.has(at, 4) && bytes.all.compare(at, 4, "RAW ") == 0) at += 4;
        if (!bytes.has(at, header)) return damaged_file(range_name(index) + " is cut short");
        Scan scan;
        scan.step = bytes.f32(at + 8);
        scan.start = bytes.f32(at + 20);
        scan.title = bytes.text(at + 36, 32);
        scan.metadata.sample_name = scan.title;
        following = bytes.u32(at + 148);
        const std::uint32_t steps = bytes.u32(at);
        std::string message;
        if (!read_intensities(bytes, at + header, steps, index, scan, message)) return damaged_file(message);
        at += header + std::size_t{4} * steps;
        file.scans.push_back(std::move(scan));
    }
    return file;
}

ScanFile read_version_2(const Bytes& bytes) {
    constexpr std::size_t file_header = 256;
    constexpr std::size_t least_range_header = 48;
    if (!bytes.has(0, file_header)) return damaged_file("the file header is cut short");
    const std::uint16_t ranges = bytes.u16(4);
    ScanFile file;
    std::size_t at = file_header;
    for (std::size_t index = 0; index < ranges; ++index) {
        if (!bytes.has(at, least_range_header)) return damaged_file(range_name(index) + " is cut short");
        const std::size_t header = bytes.u16(at);
        if (header < least_range_header) return damaged_file(range_name(index) + " has a header too short to be one");
        Scan scan;
        scan.step = bytes.f32(at + 12);
        scan.start = bytes.f32(at + 16);
        const std::uint16_t steps = bytes.u16(at + 2);
        std::string message;
        if (!read_intensities(bytes, at + header, steps, index, scan, message)) return damaged_file(message);
        at += header + std::size_t{4} * steps;
        file.scans.push_back(std::move(scan));
    }
    return file;
}

/// The wavelengths stored at `alpha1`, `alpha2` and `ratio`, in angstrom;
/// nothing when K-alpha1 is not a plausible wavelength (an instrument that
/// left the fields zero). K-alpha2 and the ratio are kept when positive.
std::optional<Wavelengths> stored_wavelengths_at(const Bytes& bytes, std::size_t alpha1, std::size_t alpha2,
                                                 std::size_t ratio) {
    const auto plausible = [](double value) { return std::isfinite(value) && value > 0.01 && value < 100.0; };
    const double first = bytes.f64(alpha1);
    if (!plausible(first)) return std::nullopt;
    const double second = bytes.f64(alpha2);
    const double second_ratio = bytes.f64(ratio);
    if (!plausible(second) || second == first) return stored_wavelengths(first);
    return stored_wavelengths(first, second,
                              std::isfinite(second_ratio) && second_ratio > 0.0 ? std::optional(second_ratio)
                                                                                 : std::nullopt);
}

ScanFile read_version_3(const Bytes& bytes) {
    constexpr std::size_t file_header = 712;
    constexpr std::size_t range_header = 304;
    if (!bytes.has(0, file_header)) return damaged_file("the file header is cut short");
    const std::uint32_t ranges = bytes.u32(12);
    const std::string title = bytes.text(326, 60);
    const std::string date = date_and_time(bytes, 16, 10, 26, 10);
    const std::optional<Wavelengths> wavelengths = stored_wavelengths_at(bytes, 624, 632, 648);
    ScanFile file;
    std::size_t at = file_header;
    for (std::size_t index = 0; index < ranges; ++index) {
        if (!bytes.has(at, range_header)) return damaged_file(range_name(index) + " is cut short");
        const std::uint32_t header = bytes.u32(at);
        const std::uint32_t supplement = bytes.u32(at + 256);
        if (header < range_header) return damaged_file(range_name(index) + " has a header too short to be one");
        if (!bytes.has(at, std::uint64_t{header} + supplement))
            return damaged_file(range_name(index) + " is cut short");
        Scan scan;
        scan.title = title;
        scan.wavelengths = wavelengths;
        scan.metadata.sample_name = title;
        scan.metadata.date = date;
        scan.metadata.time_per_step = step_time(bytes, at + 192);
        scan.start = bytes.f64(at + 16);
        scan.step = bytes.f64(at + 176);
        const std::uint32_t steps = bytes.u32(at + 4);
        std::string message;
        const std::size_t data = at + header + supplement;
        if (!read_intensities(bytes, data, steps, index, scan, message)) return damaged_file(message);
        at = data + std::size_t{4} * steps;
        file.scans.push_back(std::move(scan));
    }
    return file;
}

/// Version 4 scan types that move 2-theta along a straight grid of steps.
bool is_two_theta_scan(std::string_view type) {
    for (std::string_view known : {"Locked Coupled", "Unlocked Coupled", "Detector Scan", "Coupled TwoTheta/Theta",
                                   "TwoTheta"}) {
        if (type == known) return true;
    }
    return false;
}

ScanFile read_version_4(const Bytes& bytes) {
    constexpr std::size_t file_header = 61;
    constexpr std::size_t segment_header = 8;
    constexpr std::size_t range_header = 160;
    constexpr std::uint32_t named_value = 10;
    constexpr std::uint32_t tube = 30;
    constexpr std::size_t tube_length = 112;
    constexpr std::size_t name_at = 12;
    constexpr std::size_t value_at = 36;
    if (!bytes.has(0, file_header)) return damaged_file("the file header is cut short");

    const std::string date = date_and_time(bytes, 12, 12, 24, 10);
    // The metadata segments, up to the first range.
    std::string title;
    std::optional<Wavelengths> wavelengths;
    std::size_t at = file_header;
    for (;;) {
        if (!bytes.has(at, 4)) return damaged_file("the metadata end before any range");
        const std::uint32_t type = bytes.u32(at);
        if (type == 0 || type == 160) break;
        if (!bytes.has(at, segment_header)) return damaged_file("a metadata segment is cut short");
        const std::uint32_t length = bytes.u32(at + 4);
        if (length < segment_header || !bytes.has(at, length))
            return damaged_file("a metadata segment of a wrong length");
        if (type == named_value && length >= value_at && bytes.text(at + name_at, value_at - name_at) == "SAMPLEID") {
            title = bytes.text(at + value_at, length - value_at);
        }
        if (type == tube && length >= tube_length) wavelengths = stored_wavelengths_at(bytes, at + 80, at + 88, at + 104);
        at += length;
    }

    ScanFile file;
    while (at < bytes.all.size()) {
        const std::size_t index = file.scans.size();
        if (!bytes.has(at, range_header)) return damaged_file(range_name(index) + " is cut short");
        const std::uint32_t type = bytes.u32(at);
        if (type != 0 && type != 160)
            return damaged_file("bytes after " + range_name(index - 1) + " that start no range");
        Scan scan;
        scan.title = title;
        scan.wavelengths = wavelengths;
        const std::string scan_type = bytes.text(at + 32, 24);
        scan.metadata.sample_name = title;
        scan.metadata.scan_axis = scan_type;
        scan.metadata.date = date;
        scan.metadata.time_per_step = step_time(bytes, at + 92);
        scan.start = bytes.f64(at + 72);
        scan.step = bytes.f64(at + 80);
        const std::uint32_t steps = bytes.u32(at + 88);
        const std::uint32_t datum = bytes.u32(at + 136);
        const std::uint32_t extra = bytes.u32(at + 140);
        // The extra header segments: each of a length that stays within them.
        const std::size_t segments = at + range_header;
        if (!bytes.has(segments, extra)) return damaged_file(range_name(index) + " is cut short");
        for (std::size_t segment = segments; segment < segments + extra;) {
            const std::size_t left = segments + extra - segment;
            const std::uint32_t length = left < segment_header ? 0 : bytes.u32(segment + 4);
            if (length < segment_header || length > left) {
                return damaged_file(range_name(index) + " has a header segment of a wrong length");
            }
            segment += length;
        }
        const std::size_t data = segments + extra;
        if (datum == 0 || steps > (bytes.all.size() - data) / datum) {
            return damaged_file(range_name(index) + " holds more steps than the file has bytes");
        }
        if (datum != 4) {
            scan.refusal = range_name(index) + ": its data are not one 4-byte value a step (" + std::to_string(datum) +
                           " bytes)";
        } else if (!is_two_theta_scan(scan_type)) {
            scan.refusal = range_name(index) + ": a \"" + scan_type + "\" scan, not a 2-theta scan";
        } else {
            std::string message;
            if (!read_intensities(bytes, data, steps, index, scan, message)) return damaged_file(message);
        }
        at = data + std::size_t{datum} * steps;
        file.scans.push_back(std::move(scan));
    }
    return file;
}

}  // namespace

bool looks_like_raw(std::string_view bytes) {
    return bytes.starts_with("RAW ") || bytes.starts_with("RAW2") || bytes.starts_with("RAW1.01") ||
           bytes.starts_with("RAW4.00");
}

ScanFile read_raw_file(std::string_view bytes) {
    if (!looks_like_raw(bytes)) return wrong_kind_file("not a RAW file");
    const Bytes all{bytes};
    ScanFile file = bytes.starts_with("RAW ")      ? read_version_1(all)
                    : bytes.starts_with("RAW2")    ? read_version_2(all)
                    : bytes.starts_with("RAW1.01") ? read_version_3(all)
                                                   : read_version_4(all);
    if (file.problem == ScanFileProblem::none && file.scans.empty()) return damaged_file("no range");
    for (std::size_t index = 0; index < file.scans.size(); ++index) {
        Scan& scan = file.scans[index];
        if (scan.refusal.empty() && scan.intensity.empty()) scan.refusal = range_name(index) + " holds no steps";
    }
    return file;
}
