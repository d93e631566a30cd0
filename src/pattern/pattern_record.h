// The pattern record: the one powder pattern the run works on.
#pragma once

#include <cstdint>

/// Every array of the run has room for exactly this many points.
inline constexpr int point_limit = 40000;

struct PatternRecord {
    char title[56];
    float start_angle = 0.0f;
    float step = 0.0f;
    float end_angle = 0.0f;
    std::int32_t n = 0;              // point count N; cells [0, N) carry the pattern
    float intensity[point_limit];
    std::int32_t count[point_limit];
    // Each intensity's error (its estimated standard deviation), in cells
    // [0, N), kept only when `errors_carried`: the run sets that once, before
    // the first pattern is read, when a file it writes shows the errors.
    // Every step tests it once and then takes the one road it chose.
    bool errors_carried = false;
    float error[point_limit];
};

/// The run's pattern record, in static storage.
extern PatternRecord pattern;

/// Gives the record's title, angles and point count the values they have when
/// the run starts: a conversion that follows another in the same run starts
/// as a run's first one does. The cells past N are never read.
inline void clear_pattern_header(PatternRecord& record) {
    for (char& c : record.title) c = '\0';
    record.start_angle = record.step = record.end_angle = 0.0f;
    record.n = 0;
}

/// An intensity as an integer count: truncated toward zero; NaN, the infinities
/// and values outside the 32-bit range give -2147483648.
inline std::int32_t count_from(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
    return static_cast<std::int32_t>(x);
}
