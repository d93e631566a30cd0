// Fixed-layout reading: character fields read by position from the line.
#include "records/formats/fixed_layout_read.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "records/errors/runtime_errors.h"

namespace {

// Aw into an item of length L: the next w characters of the line, blanks for
// those past its end, all copied unchanged. A narrower field fills the start of
// the item and blanks the rest; a wider one keeps its last L characters.
void read_field(std::string_view line, std::size_t& pos, int width, const TextItem& item) {
    const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
    const std::size_t length = static_cast<std::size_t>(std::max(item.length, 0));
    const std::size_t skipped = w > length ? w - length : 0;
    for (std::size_t k = 0; k < length; ++k) {
        const std::size_t column = pos + skipped + k;
        item.cells[k] = k < w && column < line.size() ? line[column] : ' ';
    }
    pos += w;
}

}  // namespace

int read_fixed_layout(LineSource& lines, Layout layout, std::span<const TextItem> items) {
    std::string_view line;
    if (!lines.next(line)) return error_end_of_file;
    std::size_t pos = 0;
    std::size_t next_item = 0;
    OpenGroups groups;

    for (std::size_t i = 0; i < layout.size(); ++i) {
        const LayoutItem& field = layout[i];
        switch (field.op) {
            case LayoutOp::char_field:
                for (int r = 0; r < field.count; ++r) {
                    // The read ends at the first field that has no item left.
                    if (next_item == items.size()) return 0;
                    read_field(line, pos, field.width, items[next_item++]);
                }
                break;
            case LayoutOp::skip:
                pos += static_cast<std::size_t>(std::max(field.count, 0));
                break;
            case LayoutOp::record_end:
                if (!lines.next(line)) return error_end_of_file;
                pos = 0;
                break;
            case LayoutOp::group:
                if (!groups.open(i + 1, field.count)) return error_syntax;
                break;
            case LayoutOp::group_end:
                if (groups.depth == 0) break;
                if (std::size_t first; groups.next_pass(first)) i = first - 1;
                break;
            default:
                // Numeric fields, texts and "$" have no meaning in an input layout.
                break;
        }
    }
    // The rest of the last line is dropped: the next read starts a new line.
    return 0;
}
