// NAME.rit: the pattern header record and the real intensities, eight to a record.
#include "output/header_record.h"
#include "output/point_groups.h"
#include "output/writers.h"
#include "records/formats/fixed_layout_write.h"

namespace {

constexpr LayoutItem intensity_layout[] = {group(8), F(7, 0), X(1), group_end()};

}  // namespace

void write_rit_header(const PatternRecord& record) { write_pattern_header(rit_unit, record); }

void write_rit_intensities(const PatternRecord& record) {
    write_whole_records<8>(rit_unit, intensity_layout, record.intensity, points_to_write(record), write_real_records);
}
