// NAME.xy and NAME.xye: plain columns, one record per point, "angle
// intensity" or "angle intensity error" with a blank between, and no header
// line, since some programs that read such files take any line for data.
//
// The angle of point i is start + i * step, in double, written with enough
// decimals to be exact to a thousandth of the step. Intensities and errors
// are written in the shortest form that reads back to the same single value;
// a value that is not finite is written as nan, inf or -inf.
//
// Against d or Q (from K-alpha1, or the only wavelength), the first column
// holds that value to nine significant digits, and the points go in the
// order of the new axis: from the last angle to the first for d.
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "output/axis_values.h"
#include "output/column_files.h"
#include "output/point_groups.h"
#include "pattern/point_errors.h"
#include "records/formats/record_text.h"

namespace {

// Room for the longest record: an angle of up to 45 digits before the point
// and max_angle_decimals after it, and two values of at most 15 characters.
constexpr int max_angle_decimals = 17;
constexpr std::size_t record_room = 128;

// The fewest decimals d with 10^-d at most a thousandth of the step, and at
// most max_angle_decimals. A step read as 0.01 is held as a little less than
// 0.01; the small allowance keeps it at five decimals, not six. A step of 0
// or one that is not finite has no such d: -1 then, for angles written as
// single values.
int angle_decimals(float step) {
    const double size = std::fabs(static_cast<double>(step));
    if (!(size > 0.0) || std::isinf(size)) return -1;
    const double limit = size * 1e-3 * (1.0 + 1e-6);
    int decimals = 0;
    for (double unit = 1.0; decimals < max_angle_decimals && unit > limit; unit /= 10.0) ++decimals;
    return decimals;
}

char* put_text(char* out, std::string_view text) {
    for (char c : text) *out++ = c;
    return out;
}

char* put_non_finite(char* out, double x) {
    return put_text(out, std::isnan(x) ? "nan" : x > 0 ? "inf" : "-inf");
}

// std::to_chars without a format or precision gives the shortest text that
// reads back to the same float.
char* put_value(char* out, char* end, float value) {
    if (!std::isfinite(value)) return put_non_finite(out, static_cast<double>(value));
    return std::to_chars(out, end, value).ptr;
}

char* put_angle(char* out, char* end, double angle, int decimals) {
    if (!std::isfinite(angle)) return put_non_finite(out, angle);
    if (decimals < 0) return put_value(out, end, static_cast<float>(angle));
    return std::to_chars(out, end, angle, std::chars_format::fixed, decimals).ptr;
}

// d or Q to nine significant digits: a millionth of a step apart at the
// finest grids any instrument measures.
char* put_axis_value(char* out, char* end, double value) {
    if (!std::isfinite(value)) return put_non_finite(out, value);
    return std::to_chars(out, end, value, std::chars_format::general, 9).ptr;
}

template <bool with_error>
void write_columns(const PatternPoints& pattern, RecordText& sink) {
    const int n = pattern.points();
    const int decimals = angle_decimals(pattern.step);
    const double start = pattern.start_angle;
    const double step = pattern.step;
    const double wavelength = axis_wavelength(pattern);
    const bool backwards = axis_runs_backwards(pattern.axis);
    char line[record_room];
    char* const end = line + record_room;
    for (int k = 0; k < n; ++k) {
        const int i = backwards ? n - 1 - k : k;
        const auto at = static_cast<std::size_t>(i);
        // Point 0 lies at the start angle whatever the step is.
        const double angle = i == 0 ? start : start + static_cast<double>(i) * step;
        char* out = pattern.axis == Axis::two_theta
                        ? put_angle(line, end, angle, decimals)
                        : put_axis_value(line, end, axis_value(pattern.axis, angle, wavelength));
        *out++ = ' ';
        out = put_value(out, end, pattern.intensity[at]);
        if constexpr (with_error) {
            *out++ = ' ';
            // A pattern that carries no errors shows those of counts.
            out = put_value(out, end, pattern.error.empty() ? counting_error(pattern.intensity[at]) : pattern.error[at]);
        }
        append_record(sink, std::string_view(line, static_cast<std::size_t>(out - line)), true);
    }
}

}  // namespace

void write_xy_file(const PatternPoints& pattern, RecordText& sink) { write_columns<false>(pattern, sink); }

void write_xye_file(const PatternPoints& pattern, RecordText& sink) { write_columns<true>(pattern, sink); }
