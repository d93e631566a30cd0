// The counter and count fields of the ILL layouts: see counter_fields.h.
#include "input/scans/counter_fields.h"

#include <cmath>

#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

namespace {

// A field is two columns plus the count width: 8 columns for a count 6 wide, 10 for one 8 wide.
constexpr std::size_t counter_width = 2;

}  // namespace

std::optional<CounterFields> read_counter_fields(std::string_view line, std::size_t count_width) {
    const std::size_t field_width = counter_width + count_width;
    const std::size_t last = line.find_last_not_of(" \t");
    // Example: with a count width of 8, a field is 10 columns, so anything non-blank at column 100
    // or later refuses the line.
    if (last == std::string_view::npos || last >= field_width * counter_fields_a_line) return std::nullopt;
    CounterFields fields;
    // Fields are read only up to the one that holds the last non-blank character, so a short last
    // line gives fewer fields. A blank counter column is taken as counter number 0.
    for (std::size_t k = 0; k < counter_fields_a_line && k * field_width <= last; ++k) {
        const std::string_view counters = fixed_field(line, k * field_width, counter_width);
        const std::string_view count = fixed_field(line, k * field_width + counter_width, count_width);
        long long counter_number = 0;
        if (!counters.empty() && (!read_int(counters, counter_number) || counter_number < 0)) return std::nullopt;
        if (!read_float(count, fields.count[k])) return std::nullopt;
        fields.counters[k] = static_cast<int>(counter_number);
        fields.size = k + 1;
    }
    return fields;
}

bool is_end_mark(std::string_view line) {
    long long value = 0;
    // Both end marks, -1000 and -10000, pass.
    return read_int(trimmed(line), value) && value <= -1000;
}

float counter_count_error(float count, int counters, double scale) {
    const double measured_by = counters > 0 ? static_cast<double>(counters) : 1.0;
    // Example: a count of 400 from 4 counters with scale 1 gives sqrt(400 / 4) = 10.
    const double variance = count < 1.0f ? 1.0 : static_cast<double>(count);
    return static_cast<float>(std::sqrt(scale * variance / measured_by));
}
