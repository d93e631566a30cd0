// The base name the user types, and the file names made from it.
#include "run/base_name.h"

#include <algorithm>

#include "records/units/units.h"
#include "run/unit_reads.h"

namespace {

// The base name as typed (first 20 characters, blank-filled) and the position
// of its last non-blank character.
char base_name[20];
int trimmed_length = 0;

constexpr LayoutItem base_name_layout[] = {A(20)};

}  // namespace

void read_base_name() {
    const TextItem name_item[] = {{base_name, 20}};
    read_fixed_layout(console_input_unit, base_name_layout, name_item);
    // Only blanks (code 32) are trimmed; a tab or any other character counts.
    trimmed_length = 20;
    while (trimmed_length > 0 && base_name[trimmed_length - 1] == ' ') --trimmed_length;
}

FileName build_file_name(std::string_view extension) {
    FileName name;
    std::fill(std::begin(name.text), std::end(name.text), ' ');
    std::copy_n(base_name, trimmed_length, name.text);
    std::copy_n(extension.data(), std::min<std::size_t>(extension.size(), 4), name.text + trimmed_length);
    return name;
}
