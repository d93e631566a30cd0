// NAME.svg: the pattern as it is written, intensity against 2-theta (or d
// or Q, as the command line chooses), as an SVG 1.1 picture of a fixed size
// that any browser shows. However many points the pattern has, the line has
// at most two a pixel column (the smallest and largest intensity of the
// points in it), so a scan of a million points makes a file of a few tens
// of kilobytes that still shows every peak.
#include "output/svg_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "output/axis_values.h"
#include "output/plot_geometry.h"
#include "output/svg_file.h"
#include "output/xml_text.h"

namespace {

constexpr std::string_view line_colour = "#0b2a7a";
constexpr std::string_view band_colour = "#c8d5f0";
constexpr int x_marks = 8;
constexpr int y_marks = 5;
// The intensity axis goes this share of the values' range beyond them at
// each end, so that the line stays off the frame.
constexpr double y_margin = 0.03;
// The texts above the plot stay this far inside the picture's edges.
constexpr double text_room = PlotFrame::width - 2 * 20;
constexpr double title_size = 16, source_size = 12;
constexpr int points_per_record = 8;

// A pixel position to a tenth of a pixel, "123.4".
void put_tenths(std::string& out, long tenths) {
    if (tenths < 0) {
        out += '-';
        tenths = -tenths;
    }
    char digits[24];
    const std::to_chars_result made = std::to_chars(digits, digits + sizeof digits, tenths / 10);
    out.append(digits, made.ptr);
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
}

// The x pixel of a point, cut (not rounded) to a tenth, so that it stays in
// the pixel column it falls in; the last column ends a tenth short of the
// right edge.
long x_tenths(double x, const AxisScale& axis) {
    const double at = pixel_position(x, axis, PlotFrame::left, PlotFrame::columns);
    return std::min(static_cast<long>(std::floor(at * 10.0)), PlotFrame::right * 10L - 1);
}

long y_tenths(double y, const AxisScale& axis) {
    return std::lround(pixel_position(y, axis, PlotFrame::bottom, PlotFrame::top - PlotFrame::bottom) * 10.0);
}

// Path data of points given in tenths, a record of a few points at a time:
// "M" before the first point, "L" before the second, blanks between.
class PathData {
public:
    explicit PathData(RecordText& sink) : sink_(sink) {}
    void add(long x, long y) {
        if (points_ > 0 && points_ % points_per_record == 0) flush();
        record_ += points_ == 0 ? "M" : points_ == 1 ? "L" : " ";
        put_tenths(record_, x);
        record_ += ',';
        put_tenths(record_, y);
        ++points_;
    }
    void flush() {
        if (!record_.empty()) append_record(sink_, record_, true);
        record_.clear();
    }

private:
    RecordText& sink_;
    std::string record_;
    int points_ = 0;
};

void put_text_element(RecordText& sink, std::string_view attributes, std::string_view text) {
    std::string record = "<text ";
    record.append(attributes);
    record += '>';
    append_xml_text(record, text);
    record += "</text>";
    append_record(sink, record, true);
}

std::string number(long value) { return std::to_string(value); }

// The marks and labels of both axes, and the axes themselves.
void put_axes(RecordText& sink, const AxisScale& x_axis, const AxisScale& y_axis, const PlotSeries& series) {
    append_record(sink, "<g stroke=\"#000000\" stroke-width=\"1\" fill=\"none\" shape-rendering=\"crispEdges\">", true);
    for (double tick : x_axis.ticks) {
        const long at = std::lround(pixel_position(tick, x_axis, PlotFrame::left, PlotFrame::columns));
        append_record(sink,
                   "<path d=\"M" + number(at) + "," + number(PlotFrame::bottom) + "v5\"/>", true);
    }
    for (double tick : y_axis.ticks) {
        const long at = std::lround(pixel_position(tick, y_axis, PlotFrame::bottom, PlotFrame::top - PlotFrame::bottom));
        append_record(sink, "<path d=\"M" + number(PlotFrame::left) + "," + number(at) + "h-5\"/>", true);
    }
    append_record(sink,
               "<path d=\"M" + number(PlotFrame::left) + "," + number(PlotFrame::top) + "V" +
                   number(PlotFrame::bottom) + "H" + number(PlotFrame::right) + "\"/>",
               true);
    append_record(sink, "</g>", true);
    append_record(sink, "<g fill=\"#000000\">", true);
    for (double tick : x_axis.ticks) {
        const long at = std::lround(pixel_position(tick, x_axis, PlotFrame::left, PlotFrame::columns));
        put_text_element(sink,
                         "x=\"" + number(at) + "\" y=\"" + number(PlotFrame::bottom + 19) +
                             "\" text-anchor=\"middle\"",
                         tick_label(tick, x_axis.decimals));
    }
    for (double tick : y_axis.ticks) {
        const long at = std::lround(pixel_position(tick, y_axis, PlotFrame::bottom, PlotFrame::top - PlotFrame::bottom));
        put_text_element(sink,
                         "x=\"" + number(PlotFrame::left - 8) + "\" y=\"" + number(at + 4) + "\" text-anchor=\"end\"",
                         tick_label(tick, y_axis.decimals));
    }
    put_text_element(sink,
                     "x=\"" + number((PlotFrame::left + PlotFrame::right) / 2) + "\" y=\"" +
                         number(PlotFrame::bottom + 44) + "\" text-anchor=\"middle\" font-size=\"14\"",
                     series.x_title);
    put_text_element(sink,
                     "transform=\"translate(18," + number((PlotFrame::top + PlotFrame::bottom) / 2) +
                         ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\"",
                     "Intensity (counts)");
    append_record(sink, "</g>", true);
}

}  // namespace

void write_plot(const PlotSeries& series, RecordText& sink) {
    // The x axis from the smallest x to the largest of the points that can
    // be drawn; the intensity axis over their values and errors.
    double x_low = INFINITY, x_high = -INFINITY;
    for (std::size_t i = 0; i < series.x.size() && i < series.y.size(); ++i)
        if (std::isfinite(series.x[i]) && std::isfinite(series.y[i])) {
            x_low = std::min(x_low, series.x[i]);
            x_high = std::max(x_high, series.x[i]);
        }
    const AxisScale x_axis = axis_scale(x_low, x_high, x_marks, 0.0);
    const std::vector<ColumnExtremes> columns =
        column_extremes(series.x, series.y, series.error, x_axis.low, x_axis.high, PlotFrame::columns);
    double y_low = INFINITY, y_high = -INFINITY;
    for (const ColumnExtremes& c : columns) {
        y_low = std::min(y_low, c.band_low);
        y_high = std::max(y_high, c.band_high);
    }
    const AxisScale y_axis = axis_scale(y_low, y_high, y_marks, y_margin);

    append_record(sink, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true);
    append_record(sink,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + number(PlotFrame::width) +
                   "\" height=\"" + number(PlotFrame::height) + "\" viewBox=\"0 0 " + number(PlotFrame::width) +
                   " " + number(PlotFrame::height) +
                   "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\" font-size=\"12\">",
               true);
    std::string record = "<title>";
    append_xml_text(record, series.title);
    record += " (";
    append_xml_text(record, series.source);
    record += ")</title>";
    append_record(sink, record, true);
    append_record(sink,
               "<rect width=\"" + number(PlotFrame::width) + "\" height=\"" + number(PlotFrame::height) +
                   "\" fill=\"#ffffff\"/>",
               true);
    // A title too long for the picture loses its end; a file's path loses
    // its start, so that the file's own name always shows.
    put_text_element(sink, "x=\"400\" y=\"22\" text-anchor=\"middle\" font-size=\"16\"",
                     text_within(series.title, text_room, title_size, TextKept::start));
    put_text_element(sink, "x=\"400\" y=\"42\" text-anchor=\"middle\" fill=\"#404040\"",
                     text_within(series.source, text_room, source_size, TextKept::end));

    // The band of the errors: along the tops of the columns from left to
    // right, and back along their bottoms, through the middle of each.
    if (!series.error.empty() && !columns.empty()) {
        append_record(sink, "<path id=\"errors\" fill=\"" + std::string(band_colour) + "\" stroke=\"none\" d=\"",
                      false);
        PathData band(sink);
        for (const ColumnExtremes& c : columns)
            band.add((PlotFrame::left + c.column) * 10L + 5, y_tenths(c.band_high, y_axis));
        for (auto c = columns.rbegin(); c != columns.rend(); ++c)
            band.add((PlotFrame::left + c->column) * 10L + 5, y_tenths(c->band_low, y_axis));
        band.flush();
        append_record(sink, "Z\"/>", true);
    }
    // The line: in each column its smallest and largest intensity, the one
    // further left first, each at its own x.
    if (!columns.empty()) {
        append_record(sink,
                   "<path id=\"pattern\" fill=\"none\" stroke=\"" + std::string(line_colour) +
                       "\" stroke-width=\"1.2\" stroke-linejoin=\"round\" d=\"",
                   false);
        PathData line(sink);
        for (const ColumnExtremes& c : columns) {
            const bool low_first = c.low_x <= c.high_x;
            line.add(x_tenths(low_first ? c.low_x : c.high_x, x_axis), y_tenths(low_first ? c.low : c.high, y_axis));
            if (c.low_x != c.high_x || c.low != c.high)
                line.add(x_tenths(low_first ? c.high_x : c.low_x, x_axis),
                         y_tenths(low_first ? c.high : c.low, y_axis));
        }
        line.flush();
        append_record(sink, "\"/>", true);
    } else {
        put_text_element(sink,
                         "x=\"" + number((PlotFrame::left + PlotFrame::right) / 2) + "\" y=\"" +
                             number((PlotFrame::top + PlotFrame::bottom) / 2) + "\" text-anchor=\"middle\"",
                         "no point with a finite angle and intensity to draw");
    }
    put_axes(sink, x_axis, y_axis, series);
    append_record(sink, "</svg>", true);
}

void write_svg_file(const PatternPoints& pattern, RecordText& sink) {
    // Point i at start + i * step, in double, as the columns place it; on
    // the axis the command line chose (d or Q from the wavelength).
    const int n = pattern.points();
    const double wavelength = axis_wavelength(pattern);
    std::vector<double> angles(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double angle = i == 0 ? pattern.start_angle : pattern.start_angle + static_cast<double>(i) * pattern.step;
        angles[static_cast<std::size_t>(i)] =
            pattern.axis == Axis::two_theta ? angle : axis_value(pattern.axis, angle, wavelength);
    }
    const char* const x_title = pattern.axis == Axis::d   ? "d (Å)"
                                : pattern.axis == Axis::q ? "Q (Å⁻¹)"
                                                          : "2θ (°)";
    std::string_view title = pattern.title;
    while (!title.empty() && (title.back() == ' ' || title.back() == '\0')) title.remove_suffix(1);
    const std::span<const float> errors =
        pattern.error.size() < static_cast<std::size_t>(n) ? std::span<const float>()
                                                           : pattern.error.first(static_cast<std::size_t>(n));
    write_plot({angles, pattern.intensity.first(static_cast<std::size_t>(n)), errors, x_title, title, pattern.source},
               sink);
}
