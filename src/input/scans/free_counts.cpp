// The counts of the free-format neutron layouts: see free_counts.h.
#include "input/scans/free_counts.h"

#include "input/scans/number_text.h"

namespace {

bool is_nan_word(std::string_view word) {
    return word.size() == 3 && (word[0] | 0x20) == 'n' && (word[1] | 0x20) == 'a' && (word[2] | 0x20) == 'n';
}

}  // namespace

// Collects every number from the following lines until a line whose first word is not a number.
// That line is handed back in `stop_line` as the stopping point, not as a problem. The result must
// be exactly `points` numbers (counts alone) or twice that (counts, then deviations).
FreeCounts read_free_counts(TextLines& lines, std::size_t points, bool nan_filler) {
    FreeCounts read;
    std::vector<float> values;
    const std::size_t most = 2 * points;
    std::size_t full_on = 0;  // the line that gave the last deviation
    std::string_view line;
    while (lines.next(line)) {
        std::size_t at = 0;
        std::string_view word = next_word(line, at);
        if (word.empty()) continue;
        float value = 0.0f;
        if (!read_float(word, value)) {
            read.stopped = true;
            read.stop_line = line;
            break;
        }
        for (; !word.empty(); word = next_word(line, at)) {
            // With `nan_filler`, once exactly 2 × `points` values are in, further "nan" words (in
            // any case) on that same line are skipped. Example: with 3 points, "1 2 3 4 5 6 nan
            // nan" passes. On a later line, "nan" is an error.
            if (nan_filler && values.size() == most && full_on == lines.number() && is_nan_word(word)) continue;
            // A line that starts with a number may not hold other words: one that is not a number
            // is a problem, not a stop.
            if (!read_float(word, value)) {
                read.problem = "line " + std::to_string(lines.number()) + " holds '" + std::string(word) +
                               "', which is not a number";
                return read;
            }
            if (values.size() == most) {
                read.problem = "line " + std::to_string(lines.number()) + ": more numbers than the " +
                               std::to_string(points) + " counts and their deviations of the points from start to end";
                return read;
            }
            values.push_back(value);
            if (values.size() == most) full_on = lines.number();
        }
    }
    if (values.size() != points && values.size() != most) {
        read.problem = std::to_string(values.size()) + (values.size() == 1 ? " number" : " numbers") +
                       ": neither the " + std::to_string(points) +
                       " counts of the points from start to end nor those counts and their deviations";
        return read;
    }
    // When only counts were read, `middle` is the end, so `deviations` stays empty.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(points);
    read.counts.assign(values.begin(), middle);
    read.deviations.assign(middle, values.end());
    return read;
}

std::size_t numbers_on_line(std::string_view line) {
    std::size_t at = 0, count = 0;
    float value = 0.0f;
    // Gives 0 both for a blank line and for a line with any word that is not a number.
    for (std::string_view word = next_word(line, at); !word.empty(); word = next_word(line, at)) {
        if (!read_float(word, value)) return 0;
        ++count;
    }
    return count;
}
