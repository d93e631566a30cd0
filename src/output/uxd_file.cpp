// NAME.uxd: the pattern header record and the integer counts, eight to a record.
#include "output/header_record.h"
#include "output/layout_limits.h"
#include "output/point_groups.h"
#include "output/uxd_file.h"
#include "records/formats/layout.h"

namespace {

// The first field is nine columns wide, the other seven ten.
constexpr LayoutItem count_layout[] = {I(9), repeat(7, I(10))};

}  // namespace

std::optional<LayoutProblem> uxd_cannot_hold(const PatternPoints& pattern, const ValueRange& range) {
    if (std::optional<LayoutProblem> why = header_too_narrow(pattern, header_field, header_field, header_field))
        return why;
    if (std::optional<LayoutProblem> why = grid_too_fine(pattern, 3)) return why;
    return counts_too_wide(pattern, range, 9);
}

void write_uxd_file(const PatternPoints& pattern, RecordText& sink) {
    write_pattern_header(pattern, sink);
    write_count_records(sink, count_layout, pattern);
}
