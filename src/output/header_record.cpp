// The pattern header record: (3F8.3,1X,56A1).
#include "output/header_record.h"

#include "records/formats/fixed_layout_write.h"

namespace {

constexpr LayoutItem header_layout[] = {repeat(3, F(8, 3)), X(1), repeat(56, A(1))};

}  // namespace

void write_pattern_header(int unit, const PatternRecord& record) {
    OutItem items[3 + 56];
    items[0] = real_item(record.start_angle);
    items[1] = real_item(record.step);
    items[2] = real_item(record.end_angle);
    for (int k = 0; k < 56; ++k) items[3 + k] = char_item({&record.title[k], 1});
    write_fixed_layout(unit, header_layout, items);
}
