// Angles, steps and grids in messages.
#include "core/grid_text.h"

#include <charconv>
#include <cmath>

#include "records/numbers/shortest_text.h"

namespace {

// Decimals show a value between these well; outside, a fixed text would be
// a row of digits (1000000015047466219876688855040.000) or of zeros.
constexpr float smallest_fixed = 1e-6f;
constexpr float largest_fixed = 1e9f;

// A float needs at most this many decimals to be read back, above the smallest fixed value.
constexpr int most_decimals = 20;

}  // namespace

std::string angle_text(float value) {
    if (value == 0.0f) value = 0.0f;  // -0 shows as 0.000
    const float size = std::fabs(value);
    if (!std::isfinite(value)) return shortest_text(value);
    if (size != 0.0f && (size < smallest_fixed || size >= largest_fixed)) {
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr);
    }
    // The fewest decimals, three at least, whose text reads back to the
    // same single value.
    char text[64];
    for (int decimals = 3;; ++decimals) {
        char* const end =
            std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, decimals).ptr;
        float read = 0.0f;
        std::from_chars(text, end, read);
        if (read == value || decimals == most_decimals) return std::string(text, end);
    }
}

std::string grid_text(const Pattern& pattern) {
    return std::to_string(pattern.n) + (pattern.n == 1 ? " point" : " points") + ", from " +
           angle_text(pattern.start_angle) + " to " + angle_text(pattern.end_angle) + " by " +
           angle_text(pattern.step);
}
