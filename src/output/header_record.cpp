// The pattern header record: (3F8.3,1X,56A1).
#include "output/header_record.h"

#include <cstring>

#include "pattern/title_characters.h"
#include "records/formats/fixed_layout_write.h"

namespace {

constexpr LayoutItem header_layout[] = {repeat(3, F(header_field.width, header_field.decimals)), X(1),
                                        repeat(56, A(1))};

}  // namespace

void title_cells(std::string_view title, char* cells, std::size_t width) {
    const std::size_t kept = title_bytes_within(title, width);
    if (kept > 0) std::memcpy(cells, title.data(), kept);
    std::memset(cells + kept, ' ', width - kept);
}

void write_pattern_header(const PatternPoints& pattern, RecordText& sink) {
    char title[56];
    title_cells(pattern.title, title, sizeof title);
    OutItem items[3 + 56];
    items[0] = real_item(pattern.start_angle);
    items[1] = real_item(pattern.step);
    items[2] = real_item(pattern.end_angle);
    for (int k = 0; k < 56; ++k) items[3 + k] = char_item({&title[k], 1});
    write_fixed_layout(sink, header_layout, items);
}
