// NAME.cif: a powder CIF of one data block, laid out by gemmi's CIF writer.
//   data_QUARTZ_SAMPLE
//   _computing_data_reduction     'powconv 1.1.0'
//   _pd_spec_description          'QUARTZ SAMPLE'
//   _diffrn_radiation_wavelength  1.5406
//   _pd_meas_number_of_points     3
//   _pd_meas_2theta_range_min     10
//   _pd_meas_2theta_range_max     10.04
//   _pd_meas_2theta_range_inc     0.02
//   loop_
//   _pd_meas_intensity_total
//   100(10)
//   ...
// The block is named after the title, each character that is not printable
// ASCII or is a blank as '_', cut to CIF 1.1's 75 characters (readers
// refuse the whole file beyond them); the title itself is the specimen's
// description, in CIF 1.1's ASCII text codes ("\'e" for e-acute, '?' for a
// character it has no code for). A K-alpha pair is a loop of both
// wavelengths with their weights, 1 and the ratio. Start, end and step are
// the shortest texts that read back to the same single values. Texts are
// quoted where CIF needs it (a title of "?" stays that text); a value that
// is unknown (no title, no ratio, the d of an angle of 0) is CIF's bare "?".
//
// Every value has its standard uncertainty in parentheses, in units of its
// last digit: the value with all the digits of its shortest text (those
// .xye shows), and zeros after them where the uncertainty needs more
// decimals for two significant digits: 492.1 with 25.9 is "492.1(259)", 2
// with 1.414 is "2.0(14)". The uncertainty is the error carried, else that
// of a count, sqrt(max(Y, 1)): 1 for a count of 0. Counts as measured
// (whole, not negative, with those errors) are _pd_meas_intensity_total;
// values that a step has changed are _pd_proc_intensity_total, or
// _pd_proc_intensity_net where one of them is below 0.
//
// Against d or Q, the loop holds _pd_proc_d_spacing or _pd_proc_recip_len_Q
// (nine significant digits) beside each value, in the order of that axis,
// and no 2-theta range is given.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "output/axis_values.h"
#include "output/cif_document.h"
#include "output/cif_file.h"
#include "output/cif_text.h"
#include "output/program_version.h"
#include "pattern/title_characters.h"
#include "records/numbers/shortest_text.h"

namespace {

// CIF 1.1's longest data block name: readers refuse a longer one.
constexpr std::size_t block_name_limit = 75;

std::string block_name(std::string_view title) {
    std::string name;
    for (std::size_t at = 0; at < title.size() && name.size() < block_name_limit;) {
        const auto byte = static_cast<unsigned char>(title[at]);
        name.push_back(byte > 0x20 && byte < 0x7f ? title[at] : '_');
        // A character of several bytes is one '_'.
        at += std::max<std::size_t>(1, utf8_sequence_length(title.substr(at)));
    }
    return name.empty() ? "pattern" : name;
}

// True when every value is a count as a detector gives it.
bool values_are_counts(const PatternPoints& pattern) {
    const int n = pattern.points();
    for (int i = 0; i < n; ++i) {
        const float y = pattern.intensity[static_cast<std::size_t>(i)];
        if (!(y >= 0.0f && y <= 16777216.0f) || y != std::floor(y)) return false;
        if (!pattern.error.empty() && pattern.error[static_cast<std::size_t>(i)] != counting_error(y)) return false;
    }
    return true;
}

// The item of the loop's values. Counts as measured are
// _pd_meas_intensity_total, since each carries its uncertainty (1 for a
// count of 0, where the square root of the count that _pd_meas_counts_total
// stands for would give an infinite weight); values a step has changed are
// _pd_proc_intensity_total, or _pd_proc_intensity_net where one is below 0
// (after a constant was taken off), whose range allows them.
const char* intensity_item(const PatternPoints& pattern) {
    if (values_are_counts(pattern)) return "_pd_meas_intensity_total";
    const int n = pattern.points();
    for (int i = 0; i < n; ++i)
        if (pattern.intensity[static_cast<std::size_t>(i)] < 0.0f) return "_pd_proc_intensity_net";
    return "_pd_proc_intensity_total";
}

// The value in the shortest text without an exponent that reads back to
// it: every digit .xye shows ("0.0000345" for 3.45e-05).
std::string_view fixed_text(float value, char (&buffer)[64]) {
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

// The digits after the point of a fixed text; none without a point.
std::size_t decimals_of(std::string_view text) {
    const std::size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : text.size() - point - 1;
}

// The power of ten of the first digit other than 0 of a fixed text without
// a sign ("25.9" 1, "0.0014" -3); nothing for a text of zeros.
std::optional<int> leading_power(std::string_view text) {
    const std::size_t point = std::min(text.find('.'), text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (k == point || text[k] == '0') continue;
        return k < point ? static_cast<int>(point - k) - 1 : -static_cast<int>(k - point);
    }
    return std::nullopt;
}

// The number of a fixed text without a sign in units of its decimal
// `decimals`, as whole digits: its digits up to that decimal, rounded half
// up by the next ("25.94" in units of 0.1: "259").
char* put_in_units(char* out, std::string_view text, std::size_t decimals) {
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point < text.size() ? text.substr(point + 1) : std::string_view();
    char* const first = out;
    for (char c : whole) *out++ = c;
    for (std::size_t k = 0; k < decimals; ++k) *out++ = k < fraction.size() ? fraction[k] : '0';
    bool carry = decimals < fraction.size() && fraction[decimals] >= '5';
    for (char* digit = out; carry && digit != first;) {
        --digit;
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    if (carry) {
        std::copy_backward(first, out, out + 1);
        *first = '1';
        ++out;
    }
    // No leading zeros, but one digit at least.
    char* digits = first;
    while (digits + 1 < out && *digits == '0') ++digits;
    return digits == first ? out : std::copy(digits, out, first);
}

// "492.1(259)": the value with every digit of its shortest text, its
// uncertainty in parentheses in units of the value's last digit. Where the
// value has fewer decimals than the uncertainty needs for two significant
// digits, zeros follow its digits ("2.0(14)" for 2 with 1.414); an
// uncertainty of 0 is "(0)".
std::string with_uncertainty(float value, float error) {
    char value_text[64], error_text[64], text[256];
    const std::string_view shown = fixed_text(value, value_text), uncertainty = fixed_text(error, error_text);
    std::size_t decimals = decimals_of(shown);
    if (const std::optional<int> power = leading_power(uncertainty))
        decimals = std::max<std::size_t>(decimals, static_cast<std::size_t>(std::max(0, 1 - *power)));
    char* out = std::copy(shown.begin(), shown.end(), text);
    if (decimals > decimals_of(shown)) {
        if (decimals_of(shown) == 0) *out++ = '.';
        out = std::fill_n(out, decimals - decimals_of(shown), '0');
    }
    *out++ = '(';
    out = put_in_units(out, uncertainty, decimals);
    *out++ = ')';
    return std::string(text, out);
}

}  // namespace

std::optional<LayoutProblem> cif_cannot_hold(const PatternPoints& pattern, const ValueRange&) {
    const int n = pattern.points();
    for (int i = 0; i < n; ++i) {
        const float value = pattern.intensity[static_cast<std::size_t>(i)], error = pattern.error_of(i);
        if (std::isfinite(value) && std::isfinite(error) && error >= 0.0f) continue;
        const bool bad_value = !std::isfinite(value);
        return LayoutProblem{std::string(bad_value ? "intensity " : "error ") + std::to_string(i + 1) + ", " +
                             shortest_text(bad_value ? value : error) + ", is not a number a CIF can hold"};
    }
    return std::nullopt;
}

void write_cif_file(const PatternPoints& pattern, RecordText& sink) {
    // A pattern without a wavelength is refused before this is written.
    if (pattern.wavelengths == nullptr) return;
    const Wavelengths& lambda = *pattern.wavelengths;
    const int n = pattern.points();
    CifBlock block;
    block.name = block_name(pattern.title);
    block.pairs.push_back({"_computing_data_reduction", std::string(program_version()), true});
    // A title of nothing but blanks is none: unknown.
    const bool titled = pattern.title.find_first_not_of(' ') != std::string_view::npos;
    block.pairs.push_back({"_pd_spec_description", titled ? cif_text(pattern.title) : "?", titled});
    if (lambda.alpha2) {
        // The weight of K-alpha2 is its ratio to K-alpha1, unknown where the file gives none.
        block.loops.push_back({{"_diffrn_radiation_wavelength_id", "_diffrn_radiation_wavelength",
                                "_diffrn_radiation_wavelength_wt"},
                               {"1", shortest_text(lambda.alpha1), "1.0", "2", shortest_text(*lambda.alpha2),
                                lambda.ratio ? shortest_text(*lambda.ratio) : "?"}});
    } else {
        block.pairs.push_back({"_diffrn_radiation_wavelength", shortest_text(lambda.alpha1)});
    }
    block.pairs.push_back({"_pd_meas_number_of_points", std::to_string(n)});
    if (pattern.axis == Axis::two_theta) {
        block.pairs.push_back({"_pd_meas_2theta_range_min", shortest_text(pattern.start_angle)});
        block.pairs.push_back({"_pd_meas_2theta_range_max", shortest_text(pattern.end_angle)});
        block.pairs.push_back({"_pd_meas_2theta_range_inc", shortest_text(pattern.step)});
    }

    CifLoop points;
    if (pattern.axis != Axis::two_theta)
        points.tags.push_back(pattern.axis == Axis::d ? "_pd_proc_d_spacing" : "_pd_proc_recip_len_Q");
    points.tags.push_back(intensity_item(pattern));
    points.values.reserve(points.tags.size() * static_cast<std::size_t>(n));
    const bool backwards = axis_runs_backwards(pattern.axis);
    const double start = pattern.start_angle, step = pattern.step, wavelength = axis_wavelength(pattern);
    char text[32];
    for (int k = 0; k < n; ++k) {
        const int i = backwards ? n - 1 - k : k;
        if (pattern.axis != Axis::two_theta) {
            const double angle = i == 0 ? start : start + static_cast<double>(i) * step;
            const double x = axis_value(pattern.axis, angle, wavelength);
            // An angle of 0 has no d: CIF's "unknown".
            points.values.push_back(std::isfinite(x) ? std::string(text, std::to_chars(text, text + sizeof text, x,
                                                                                      std::chars_format::general, 9)
                                                                             .ptr)
                                                     : std::string("?"));
        }
        points.values.push_back(with_uncertainty(pattern.intensity[static_cast<std::size_t>(i)], pattern.error_of(i)));
    }
    block.loops.push_back(std::move(points));
    if (sink.fault) return;  // a faulty text takes nothing more
    append_cif_block(block, sink.bytes);
}
