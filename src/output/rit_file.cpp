// NAME.rit: the pattern header record and the real intensities, eight to a record.
#include "output/header_record.h"
#include "output/layout_limits.h"
#include "output/point_groups.h"
#include "output/rit_file.h"
#include "records/formats/fixed_layout_write.h"

namespace {

constexpr LayoutItem intensity_layout[] = {group(8), F(7, 0), X(1), group_end()};

}  // namespace

std::optional<LayoutProblem> rit_cannot_hold(const PatternPoints& pattern, const ValueRange& range) {
    if (std::optional<LayoutProblem> why = header_too_narrow(pattern, header_field, header_field, header_field))
        return why;
    if (std::optional<LayoutProblem> why = grid_too_fine(pattern, 3)) return why;
    return intensities_too_wide(pattern, range);
}

void write_rit_header(const PatternPoints& pattern, RecordText& sink) { write_pattern_header(pattern, sink); }

void write_rit_intensities(const PatternPoints& pattern, RecordText& sink) {
    write_whole_records<8>(sink, intensity_layout, pattern.intensity.data(), pattern.points(), write_real_records);
}

void write_rit_file(const PatternPoints& pattern, RecordText& sink) {
    write_rit_header(pattern, sink);
    write_rit_intensities(pattern, sink);
}
