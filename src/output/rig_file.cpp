// NAME.rig: the pattern header record and the integer counts, four to a
// free-format record with a "," item between neighbouring counts.
#include "output/header_record.h"
#include "output/layout_limits.h"
#include "output/point_groups.h"
#include "output/rig_file.h"
#include "records/formats/fixed_layout_write.h"

namespace {

// A free-format record of four counts with a "," item between them is this
// fixed layout, column for column: free format writes a count right-justified
// in 12 columns (every 32-bit count fits), and a "," straight after it. As a
// fixed layout the records are written from one shape, without a free-format
// record being put together item by item.
constexpr LayoutItem count_layout[] = {I(12), text(","), I(12), text(","), I(12), text(","), I(12)};

}  // namespace

// Every count fits a field of 12 columns.
std::optional<LayoutProblem> rig_cannot_hold(const PatternPoints& pattern, const ValueRange&) {
    if (std::optional<LayoutProblem> why = header_too_narrow(pattern, header_field, header_field, header_field))
        return why;
    return grid_too_fine(pattern, 3);
}

void write_rig_file(const PatternPoints& pattern, RecordText& sink) {
    write_pattern_header(pattern, sink);
    write_whole_records<4>(sink, count_layout, pattern.count.data(), pattern.points(), write_int_records);
}
