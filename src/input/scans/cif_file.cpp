// Powder CIF, read with gemmi's CIF parser (a parser made for the format,
// from Debian's gemmi-dev; header-only for CIF). This file alone is built
// as C++17: clang 14 with libstdc++ 12 refuses gemmi 0.5's document types
// as C++20 (a vector of a type not yet complete), and the file needs nothing
// newer. A block:
//   data_quartz
//   _diffrn_radiation_wavelength  1.5406
//   _pd_meas_2theta_range_min     10.00
//   _pd_meas_2theta_range_max     10.04
//   _pd_meas_2theta_range_inc     0.02
//   loop_
//   _pd_meas_counts_total
//   100(10)
//   121(11)
//   144(12)
// A value's standard uncertainty stands in parentheses after it, in units
// of its last digit: 1.23(4) is 1.23 with 0.04. "?" and "." are unknown.
// Newer files name each item with a point between its category and the
// rest (_pd_meas.2theta_scan for _pd_meas_2theta_scan), and may give the
// uncertainties in a column of their own (_pd_meas.intensity_total_su):
// every item is read under either name.
#include "input/scans/cif_file.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <gemmi/cif.hpp>

#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

namespace {

namespace cif = gemmi::cif;

// A CIF number and its standard uncertainty, where it has one.
struct CifNumber {
    double value = 0.0;
    std::optional<double> uncertainty;
};

std::optional<CifNumber> cif_number(std::string_view text) {
    text = trimmed(text);
    CifNumber number;
    const std::size_t open = text.find('(');
    std::string_view digits;
    if (open != std::string_view::npos) {
        if (text.back() != ')') return std::nullopt;
        digits = text.substr(open + 1, text.size() - open - 2);
        text = text.substr(0, open);
    }
    if (!read_double(text, number.value)) return std::nullopt;
    if (!digits.empty()) {
        long long su;
        if (!read_int(digits, su) || su < 0) return std::nullopt;
        // The uncertainty is in units of the value's last digit.
        const std::size_t exponent_at = text.find_first_of("eE");
        const std::string_view mantissa = text.substr(0, exponent_at);
        const std::size_t point = mantissa.find('.');
        const long long decimals =
            point == std::string_view::npos ? 0 : static_cast<long long>(mantissa.size() - point - 1);
        long long exponent = 0;
        if (exponent_at != std::string_view::npos) read_int(text.substr(exponent_at + 1), exponent);
        number.uncertainty = static_cast<double>(su) * std::pow(10.0, static_cast<double>(exponent - decimals));
    }
    return number;
}

// A count a block states, as it is written when whole ("3"), else as read.
std::string cif_count(double value) {
    if (std::fabs(value) < 1e15 && value == std::round(value)) return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// An item's names: with underscores only, then with a point after its
// category (the wavelength's own item has two such names: .value in the
// newest dictionaries, .wavelength in those before); null where there are
// fewer.
using ItemNames = std::array<const char*, 3>;

constexpr ItemNames range_min{"_pd_meas_2theta_range_min", "_pd_meas.2theta_range_min", nullptr};
constexpr ItemNames range_max{"_pd_meas_2theta_range_max", "_pd_meas.2theta_range_max", nullptr};
constexpr ItemNames range_inc{"_pd_meas_2theta_range_inc", "_pd_meas.2theta_range_inc", nullptr};
constexpr ItemNames number_of_points{"_pd_meas_number_of_points", "_pd_meas.number_of_points", nullptr};
constexpr ItemNames two_theta_scan{"_pd_meas_2theta_scan", "_pd_meas.2theta_scan", nullptr};
constexpr ItemNames wavelength{"_diffrn_radiation_wavelength", "_diffrn_radiation_wavelength.value",
                               "_diffrn_radiation_wavelength.wavelength"};
constexpr ItemNames wavelength_weight{"_diffrn_radiation_wavelength_wt", "_diffrn_radiation_wavelength.wt", nullptr};
// Of the measurement: the seconds each intensity counted (a single value),
// when it began (ISO 8601 by the dictionary) and the instrument.
constexpr ItemNames step_count_time{"_pd_meas_step_count_time", "_pd_meas.step_count_time", nullptr};
constexpr ItemNames datetime_initiated{"_pd_meas_datetime_initiated", "_pd_meas.datetime_initiated", nullptr};
constexpr ItemNames device_type{"_diffrn_measurement_device_type", "_diffrn_measurement.device_type", nullptr};

// The intensities, the first of these a block holds: each with its names
// and those of the column of their uncertainties.
struct IntensityItem {
    ItemNames names;
    ItemNames uncertainties;
    bool measured;  // measured intensities, not processed ones
};
constexpr IntensityItem intensity_items[] = {
    {{"_pd_meas_counts_total", "_pd_meas.counts_total", nullptr},
     {"_pd_meas_counts_total_su", "_pd_meas.counts_total_su", nullptr},
     true},
    {{"_pd_meas_intensity_total", "_pd_meas.intensity_total", nullptr},
     {"_pd_meas_intensity_total_su", "_pd_meas.intensity_total_su", nullptr},
     true},
    {{"_pd_proc_intensity_total", "_pd_proc.intensity_total", nullptr},
     {"_pd_proc_intensity_total_su", "_pd_proc.intensity_total_su", nullptr},
     false},
    // Net intensities (a background taken off, so that some may be below 0)
    // where a block holds no others.
    {{"_pd_proc_intensity_net", "_pd_proc.intensity_net", nullptr},
     {"_pd_proc_intensity_net_su", "_pd_proc.intensity_net_su", nullptr},
     false},
};

// The loop of the item under any of its names; an empty column for none.
cif::Column item_loop(cif::Block& block, const ItemNames& names) {
    for (const char* name : names)
        if (name != nullptr)
            if (cif::Column column = block.find_loop(name)) return column;
    return {};
}

// The single value of the item under any of its names, where it is known.
std::optional<CifNumber> item_number(cif::Block& block, const ItemNames& names) {
    for (const char* name : names) {
        if (name == nullptr) continue;
        const std::string* value = block.find_value(name);
        if (value == nullptr) continue;
        if (cif::is_null(*value)) return std::nullopt;
        return cif_number(*value);
    }
    return std::nullopt;
}

// The single text of the item under any of its names, unquoted; empty where
// it is unknown.
std::string item_text(cif::Block& block, const ItemNames& names) {
    for (const char* name : names) {
        if (name == nullptr) continue;
        const std::string* value = block.find_value(name);
        if (value == nullptr) continue;
        if (cif::is_null(*value)) return {};
        return std::string(trimmed(cif::as_string(*value)));
    }
    return {};
}

// What the block states of the measurement.
ScanMetadata block_metadata(cif::Block& block) {
    ScanMetadata stated;
    if (const std::optional<CifNumber> seconds = item_number(block, step_count_time); seconds && seconds->value > 0.0)
        stated.time_per_step = seconds->value;
    stated.date = item_text(block, datetime_initiated);
    stated.instrument = item_text(block, device_type);
    return stated;
}

// The block's pattern, if it holds one: nothing when it holds no
// intensities; else the scan, or why it cannot be read (in `problem`).
std::optional<Scan> block_scan(cif::Block& block, std::string& problem) {
    cif::Column intensities;
    const IntensityItem* item = nullptr;
    for (const IntensityItem& each : intensity_items) {
        item = &each;
        intensities = item_loop(block, each.names);
        if (intensities) break;
    }
    if (!intensities) return std::nullopt;
    const bool measured = item->measured;
    const std::string which = "block " + block.name + ": ";
    Scan scan;
    scan.title = block.name;
    scan.metadata = block_metadata(block);
    for (const std::string& text : intensities) {
        const std::optional<CifNumber> number = cif_number(cif::as_string(text));
        if (!number || !std::isfinite(number->value)) {
            problem = which + "an intensity that is not a number, '" + text + "'";
            return std::nullopt;
        }
        scan.intensity.push_back(static_cast<float>(number->value));
        if (number->uncertainty) scan.error.push_back(static_cast<float>(*number->uncertainty));
    }
    // The uncertainties' own column, where the block has one, gives the
    // errors in place of those in parentheses.
    if (cif::Column uncertainties = item_loop(block, item->uncertainties);
        uncertainties && uncertainties.length() == intensities.length()) {
        scan.error.clear();
        for (const std::string& text : uncertainties) {
            if (cif::is_null(text)) break;
            const std::optional<CifNumber> number = cif_number(cif::as_string(text));
            if (!number || !std::isfinite(number->value)) {
                problem = which + "an uncertainty of an intensity that is not a number, '" + text + "'";
                return std::nullopt;
            }
            scan.error.push_back(static_cast<float>(number->value));
        }
    }
    // Errors for every point, or none.
    if (!scan.error.empty() && scan.error.size() != scan.intensity.size()) scan.error.clear();

    const std::optional<CifNumber> low = item_number(block, range_min), high = item_number(block, range_max),
                                   increment = item_number(block, range_inc);
    // The points the block says it holds, where it says so, must be those
    // of its loop: a loop that holds others is damaged, not cut to fit.
    const std::size_t points = scan.intensity.size();
    if (const std::optional<CifNumber> stated = item_number(block, number_of_points);
        measured && stated && stated->value != static_cast<double>(points)) {
        problem = which + "_pd_meas_number_of_points gives " + cif_count(stated->value) + " points, its loop holds " +
                  std::to_string(points);
        return std::nullopt;
    }
    // The range holds the points of the loop when the last of them lies
    // within it, to a hundredth of a step for the rounding of printed
    // values. A range that reaches further is taken: this program's own
    // files keep the end of the range they were regridded from.
    if (low && high && increment && increment->value > 0.0) {
        const double spanned = std::floor((high->value - low->value) / increment->value + 0.01) + 1.0;
        if (spanned < static_cast<double>(points)) {
            problem = which + "its 2-theta range (_pd_meas_2theta_range_min, _max and _inc) gives " +
                      cif_count(spanned) + " points, its loop holds " + std::to_string(points);
            return std::nullopt;
        }
    }
    if (low && increment) {
        scan.start = low->value;
        scan.step = increment->value;
    } else if (cif::Column angles = item_loop(block, two_theta_scan)) {
        scan.angle_per_point = true;
        for (const std::string& text : angles) {
            const std::optional<CifNumber> number = cif_number(cif::as_string(text));
            if (!number) {
                problem = which + "an angle that is not a number, '" + text + "'";
                return std::nullopt;
            }
            scan.angles.push_back(number->value);
        }
        if (scan.angles.size() != scan.intensity.size()) {
            problem = which + std::to_string(scan.angles.size()) + " angles for " +
                      std::to_string(scan.intensity.size()) + " intensities";
            return std::nullopt;
        }
    } else {
        problem = which + "intensities without their angles (_pd_meas_2theta_range_min and _inc, or "
                          "_pd_meas_2theta_scan)";
        return std::nullopt;
    }
    // One wavelength, or a loop of them with their weights.
    if (cif::Column wavelengths = item_loop(block, wavelength)) {
        std::optional<CifNumber> first, second;
        if (wavelengths.length() >= 1) first = cif_number(cif::as_string(wavelengths[0]));
        if (wavelengths.length() >= 2) second = cif_number(cif::as_string(wavelengths[1]));
        if (first && first->value > 0.0) {
            Wavelengths kept = stored_wavelengths(first->value);
            if (second && second->value > 0.0) {
                kept.alpha2 = second->value;
                cif::Column weights = item_loop(block, wavelength_weight);
                if (weights && weights.length() >= 2) {
                    const std::optional<CifNumber> w1 = cif_number(cif::as_string(weights[0]));
                    const std::optional<CifNumber> w2 = cif_number(cif::as_string(weights[1]));
                    if (w1 && w2 && w1->value > 0.0) kept.ratio = w2->value / w1->value;
                }
            }
            scan.wavelengths = kept;
        }
    } else if (const std::optional<CifNumber> single = item_number(block, wavelength);
               single && single->value > 0.0) {
        scan.wavelengths = stored_wavelengths(single->value);
    }
    return scan;
}

}  // namespace

bool looks_like_cif(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        const bool data = line.size() > 5 && (line.substr(0, 5) == "data_" || line.substr(0, 5) == "DATA_");
        return data && looks_like_text(bytes.substr(0, std::min<std::size_t>(bytes.size(), 4096)));
    }
    return false;
}

ScanFile read_cif_file(std::string_view bytes) {
    if (!looks_like_cif(bytes)) return wrong_kind_file("no data block (data_...)");
    bytes = without_byte_order_mark(bytes);
    if (!looks_like_text(bytes)) return damaged_file("bytes that are not text");
    cif::Document document;
    try {
        document = cif::read_memory(bytes.data(), bytes.size(), "cif");
    } catch (const std::exception& e) {
        return damaged_file(std::string("not a valid CIF: ") + e.what());
    }
    ScanFile file;
    for (cif::Block& block : document.blocks) {
        std::string problem;
        std::optional<Scan> scan = block_scan(block, problem);
        if (!problem.empty()) return damaged_file(problem);
        if (scan) file.scans.push_back(std::move(*scan));
    }
    if (file.scans.empty()) return damaged_file("no data block with a powder pattern (_pd_meas_counts_total ...)");
    return file;
}
