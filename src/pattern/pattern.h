// A pattern as a value that owns its data: what the command line reads each
// file into, combines, processes and writes. It holds as many points as the
// scan has, with no fixed limit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Where a pattern's wavelengths came from.
enum class WavelengthSource : std::uint8_t {
    file,            // the input file stores them
    title,           // the input file's title says "lambda=..."
    parameter_file,  // an instrument parameter file beside the input; `source_file` names it
    option,          // given on the command line
};

/// The wavelengths of the radiation a pattern was measured with, in
/// angstrom, where the file stores them: K-alpha1 alone, or K-alpha1,
/// K-alpha2 and the ratio of their intensities.
struct Wavelengths {
    double alpha1 = 0.0;
    std::optional<double> alpha2;
    std::optional<double> ratio;  // I(alpha2) / I(alpha1)
    WavelengthSource source = WavelengthSource::file;
    std::string source_file;  // the parameter file's name, as found, when source is parameter_file
};

/// Wavelengths that the input file stores: K-alpha1, and K-alpha2 with the
/// ratio of their intensities where given (a ratio without K-alpha2 is dropped).
inline Wavelengths stored_wavelengths(double alpha1, std::optional<double> alpha2 = std::nullopt,
                                      std::optional<double> ratio = std::nullopt) {
    Wavelengths wavelengths;
    wavelengths.alpha1 = alpha1;
    wavelengths.alpha2 = alpha2;
    if (alpha2) wavelengths.ratio = ratio;
    return wavelengths;
}

/// One pattern. Points [0, n) carry it; the arrays may have room for more
/// (a step that makes more points sizes them first). `error` is empty when
/// the errors are not carried: they are worked out only for a file that
/// shows them.
struct Pattern {
    std::string title;  // as the file gives it; each layout cuts or pads it to its width
    float start_angle = 0.0f;
    float step = 0.0f;
    float end_angle = 0.0f;
    std::int32_t n = 0;
    std::vector<float> intensity;
    std::vector<std::int32_t> count;  // the intensities as integer counts
    std::vector<float> error;         // each intensity's estimated standard deviation
    std::optional<Wavelengths> wavelengths;  // where the file says
};

/// An intensity as an integer count: truncated toward zero; NaN, the infinities
/// and values outside the 32-bit range give -2147483648.
inline std::int32_t count_from(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
    return static_cast<std::int32_t>(x);
}

/// The end angle of N points from `start` by `step`: the start plus N - 1
/// steps, added one at a time in double and rounded once, so that it does not
/// drift as a single-precision sum would. N of 1 or less gives the start.
inline float end_angle_of(float start, float step, std::int64_t n) {
    const double step_size = step;
    double angle = start;
    for (std::int64_t i = 1; i < n; ++i) angle += step_size;
    return static_cast<float>(angle);
}

/// Gives the pattern room for `points` points in every array it carries.
inline void make_room(Pattern& pattern, std::size_t points) {
    pattern.intensity.resize(points);
    pattern.count.resize(points);
    if (!pattern.error.empty()) pattern.error.resize(points);
}
