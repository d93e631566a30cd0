// NAME.uxd: the pattern header record and the integer counts, eight to a record.
#include "output/header_record.h"
#include "output/point_groups.h"
#include "output/writers.h"
#include "records/fixed_layout_write.h"

namespace {

// The first field is nine columns wide, the other seven ten.
constexpr LayoutItem count_layout[] = {I(9), repeat(7, I(10))};

}  // namespace

void write_uxd_file(const PatternRecord& record) {
    write_pattern_header(uxd_unit, record);
    const int n = points_to_write(record);
    const int records = records_for(n, 8);
    OutItem items[8];
    for (int r = 0; r < records; ++r) {
        for (int j = 0; j < 8; ++j) items[j] = int_item(count_or_zero(record, 8 * r + j, n));
        write_fixed_layout(uxd_unit, count_layout, items);
    }
}
