// The cells of a pattern as the processing steps and the writers see them,
// wherever the pattern is kept: in the dialogue's record, of fixed size, or
// in a pattern value. Both go through the same steps and writers this way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "pattern/pattern.h"
#include "pattern/pattern_record.h"
#include "pattern/point_errors.h"

/// A pattern's cells to change: the grid and the point count by reference,
/// the point arrays as spans whose size is the room they have (never less
/// than N). `error` is empty when the errors are not carried.
struct PatternCells {
    float& start_angle;
    float& step;
    float& end_angle;
    std::int32_t& n;
    std::span<float> intensity;
    std::span<std::int32_t> count;
    std::span<float> error;
};

/// What the first column of a column file or a CIF shows: the angle 2-theta
/// in degrees, d in angstrom or Q in inverse angstrom.
enum class Axis : std::uint8_t { two_theta, d, q };

/// A pattern's cells to read, for the writers, with what a layout may say
/// beside the points.
struct PatternPoints {
    std::string_view title;  // each layout cuts or pads it to its width
    float start_angle;
    float step;
    float end_angle;
    std::int32_t n;
    std::span<const float> intensity;
    std::span<const std::int32_t> count;
    std::span<const float> error;
    const Wavelengths* wavelengths = nullptr;  // null: none is known
    Axis axis = Axis::two_theta;               // the first column of the layouts that follow an axis
    std::string_view parameter_file;           // the instrument parameter file written beside, by name; empty: none
    // The file the points were read from, as the user named it, for a
    // writer that shows it (the plot); empty where no file is named.
    std::string_view source = {};

    /// The points there are to write: N, but never more than the arrays hold
    /// (and none for an N below 1).
    int points() const {
        return static_cast<int>(std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(intensity.size())));
    }

    /// The error of point i: the one carried, else that of a count.
    float error_of(int i) const {
        const auto at = static_cast<std::size_t>(i);
        return error.empty() ? counting_error(intensity[at]) : error[at];
    }
};

inline PatternCells cells_of(PatternRecord& record) {
    return {record.start_angle, record.step, record.end_angle, record.n, record.intensity, record.count, {}};
}

inline PatternCells cells_of(Pattern& pattern) {
    return {pattern.start_angle, pattern.step, pattern.end_angle, pattern.n,
            pattern.intensity,   pattern.count, pattern.error};
}

inline PatternPoints points_of(const PatternRecord& record) {
    return {std::string_view(record.title, sizeof record.title), record.start_angle, record.step, record.end_angle,
            record.n, record.intensity, record.count, {}, nullptr, Axis::two_theta, {}, {}};
}

inline PatternPoints points_of(const Pattern& pattern) {
    return {pattern.title, pattern.start_angle, pattern.step, pattern.end_angle,
            pattern.n,     pattern.intensity,   pattern.count, pattern.error,
            pattern.wavelengths ? &*pattern.wavelengths : nullptr, Axis::two_theta, {}, {}};
}
