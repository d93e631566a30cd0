// The text the program's field writers give, as a string to compare: the
// field starts full of '?', so a column the writer leaves alone shows.
#pragma once

#include <cstdint>
#include <string>

#include "records/fields/fields.h"

/// Fw.d of x, as render_real_field writes it.
inline std::string real_field(int width, int decimals, float x) {
    std::string field(static_cast<std::size_t>(width), '?');
    render_real_field(field, decimals, x);
    return field;
}

/// Iw of v, as render_int_field writes it.
inline std::string int_field(int width, std::int32_t v) {
    std::string field(static_cast<std::size_t>(width), '?');
    render_int_field(field, v);
    return field;
}
