#include "output/point_groups.h"

#include "records/fixed_layout_write.h"

void write_count_records(int unit, Layout layout, const PatternRecord& record) {
    const int n = points_to_write(record);
    const int records = records_for(n, 8);
    OutItem items[8];
    for (int r = 0; r < records; ++r) {
        for (int j = 0; j < 8; ++j) items[j] = int_item(count_or_zero(record, 8 * r + j, n));
        write_fixed_layout(unit, layout, items);
    }
}
