#include "output/point_groups.h"

#include "records/formats/fixed_layout_write.h"

void write_count_records(int unit, Layout layout, const PatternRecord& record) {
    write_whole_records<8>(unit, layout, record.count, points_to_write(record), write_int_records);
}
