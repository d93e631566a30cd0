// The plot of a pattern as an SVG 1.1 picture, for any quantity on the x
// axis: the writer of NAME.svg gives it 2-theta; the points, the x axis's
// title and the texts above the plot are all it needs.
#pragma once

#include <span>
#include <string_view>

#include "records/units/record_output.h"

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
void write_plot(const PlotSeries& series, RecordSink sink);
