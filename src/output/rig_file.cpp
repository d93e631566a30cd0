// NAME.rig: the pattern header record and the integer counts, four to a
// free-format record with a "," item between neighbouring counts.
#include "output/header_record.h"
#include "output/point_groups.h"
#include "output/writers.h"
#include "records/free_format_write.h"

void write_rig_file(const PatternRecord& record) {
    write_pattern_header(rig_unit, record);
    const int n = points_to_write(record);
    const int records = records_for(n, 4);
    OutItem items[7];
    for (int r = 0; r < records; ++r) {
        for (int j = 0; j < 4; ++j) {
            items[2 * j] = int_item(count_or_zero(record, 4 * r + j, n));
            if (j < 3) items[2 * j + 1] = char_item(",");
        }
        write_free_format(rig_unit, items);
    }
}
