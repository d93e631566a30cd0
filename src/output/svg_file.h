// The plot of a pattern as an SVG 1.1 picture, for any quantity on the x
// axis: the writer of NAME.svg gives it 2-theta; the points, the x axis's
// title and the texts above the plot are all it needs.
#pragma once

#include <span>
#include <string_view>

#include "output/output_format.h"

/// What a plot shows.
struct PlotSeries {
    std::span<const double> x;      // each point's x, in any order
    std::span<const float> y;       // each point's intensity
    std::span<const float> error;   // each point's error, drawn as a band; empty: no band
    std::string_view x_title;       // the x axis's title with its unit, "2θ (°)"
    std::string_view title;         // the first line above the plot
    std::string_view source;        // the second: the file the points came from
};

/// Writes the picture: the intensity axis widened to round values, the x
/// axis from the smallest x to the largest, both marked at round values,
/// the errors as a light band and the points as one dark line of at most
/// two points a pixel column (the smallest and largest intensity in it).
void write_plot(const PlotSeries& series, RecordText& sink);

/// NAME.svg: the plot of the pattern, intensity against 2-theta, with its
/// errors as a band where the pattern carries them, and its title and the
/// file it was read from above it.
void write_svg_file(const PatternPoints& pattern, RecordText& sink);

inline constexpr OutputFormatInfo svg_format{
    .word = "svg", .extension = ".svg", .needs_errors = true, .write = write_svg_file, .plot = true};
