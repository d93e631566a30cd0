#include "output/point_groups.h"

#include "records/formats/fixed_layout_write.h"

void write_count_records(RecordText& sink, Layout layout, const PatternPoints& pattern) {
    write_whole_records<8>(sink, layout, pattern.count.data(), pattern.points(), write_int_records);
}
