// The pattern record: the one powder pattern the dialogue works on, in
// arrays of a fixed size.
#pragma once

#include <cstdint>

#include "pattern/pattern.h"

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
};

