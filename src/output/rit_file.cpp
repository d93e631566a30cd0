// NAME.rit: the pattern header record and the real intensities, eight to a record.
#include "output/header_record.h"
#include "output/point_groups.h"
#include "output/writers.h"
#include "records/fixed_layout_write.h"

namespace {

constexpr LayoutItem intensity_layout[] = {group(8), F(7, 0), X(1), group_end()};

}  // namespace

void write_rit_header(const PatternRecord& record) { write_pattern_header(rit_unit, record); }

void write_rit_intensities(const PatternRecord& record) {
    const int n = points_to_write(record);
    const int records = records_for(n, 8);
    OutItem items[8];
    for (int r = 0; r < records; ++r) {
        for (int j = 0; j < 8; ++j) items[j] = real_item(intensity_or_zero(record, 8 * r + j, n));
        write_fixed_layout(rit_unit, intensity_layout, items);
    }
}
