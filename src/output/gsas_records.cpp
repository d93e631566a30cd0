// The records NAME.gsa and NAME.fxye share.
#include "output/gsas_records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "pattern/title_characters.h"

void put_gsas_record(RecordText& sink, std::string_view text) {
    if (text.size() >= gsas_record_width) return append_record(sink, text, true);
    char record[gsas_record_width];
    for (std::size_t k = 0; k < gsas_record_width; ++k) record[k] = k < text.size() ? text[k] : ' ';
    append_record(sink, std::string_view(record, gsas_record_width), true);
}

std::string gsas_title(std::string_view title) {
    std::string ascii;
    for (std::size_t k = 0; k < title.size();) {
        const auto byte = static_cast<unsigned char>(title[k]);
        ascii.push_back(byte >= 0x20 && byte < 0x7f ? static_cast<char>(byte) : '?');
        // A character of several bytes is one '?', so that the columns stay where they are.
        k += std::max<std::size_t>(1, utf8_sequence_length(title.substr(k)));
    }
    return ascii;
}

void put_gsas_preamble(const PatternPoints& pattern, RecordText& sink) {
    const std::string title = gsas_title(pattern.title);
    put_gsas_record(sink, std::string_view(title).substr(0, gsas_record_width));
    if (!pattern.parameter_file.empty())
        put_gsas_record(sink, "Instrument parameter file:" + std::string(pattern.parameter_file));
}

std::string centidegrees(float angle) {
    if (!std::isfinite(angle)) return "0";
    const double value = static_cast<double>(angle) * 100.0;
    char text[64];
    for (int decimals = 2;; ++decimals) {
        const std::to_chars_result put = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        double read = 0.0;
        std::from_chars(text, put.ptr, read);
        if (static_cast<float>(read / 100.0) == angle || decimals == 17) return std::string(text, put.ptr);
    }
}

std::string gsas_bank_line(const PatternPoints& pattern, std::int64_t records, std::string_view binning,
                           std::string_view type) {
    return "BANK 1 " + std::to_string(pattern.points()) + " " + std::to_string(records) + " " + std::string(binning) +
           " " + centidegrees(pattern.start_angle) + " " + centidegrees(pattern.step) + " 0 0 " + std::string(type);
}

std::optional<LayoutProblem> values_not_finite(const PatternPoints& pattern) {
    const int n = pattern.points();
    for (int i = 0; i < n; ++i) {
        const float value = pattern.intensity[static_cast<std::size_t>(i)], error = pattern.error_of(i);
        if (std::isfinite(value) && std::isfinite(error)) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(std::isfinite(value) ? error : value));
        return LayoutProblem{std::string(std::isfinite(value) ? "error " : "intensity ") + std::to_string(i + 1) +
                             ", " + text + ", is not a number this layout can hold"};
    }
    return std::nullopt;
}
