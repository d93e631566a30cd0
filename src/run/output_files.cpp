// Preparing the files of a pass. NAME.dat is opened before any output file is
// touched, so a missing input file ends the run with nothing deleted or created.
#include "run/output_files.h"

#include <algorithm>

#include "input/read_pattern.h"
#include "output/writers.h"
#include "records/fixed_layout_read.h"
#include "records/free_format_write.h"
#include "records/units.h"

namespace {

// The base name as typed (first 20 characters, blank-filled) and the position
// of its last non-blank character.
char base_name[20];
int trimmed_length = 0;

constexpr LayoutItem base_name_layout[] = {A(20)};

struct OutputFile {
    std::string_view extension;
    int unit;
};

// Prepared in this order.
constexpr OutputFile output_files[] = {
    {".rit", rit_unit}, {".uxd", uxd_unit}, {".rig", rig_unit}, {".udf", udf_unit}};

}  // namespace

FileName build_file_name(std::string_view extension) {
    FileName name;
    std::fill(std::begin(name.text), std::end(name.text), ' ');
    std::copy_n(base_name, trimmed_length, name.text);
    std::copy_n(extension.data(), std::min<std::size_t>(extension.size(), 4), name.text + trimmed_length);
    return name;
}

void delete_old_file(int unit, std::string_view file_name) {
    open_unit(unit, file_name, FileStatus::old_file);
    close_unit(unit, Disposition::delete_file);
}

void prepare_output_files() {
    const TextItem name_item[] = {{base_name, 20}};
    read_fixed_layout(console_input_unit, base_name_layout, name_item);
    // Only blanks (code 32) are trimmed; a tab or any other character counts.
    trimmed_length = 20;
    while (trimmed_length > 0 && base_name[trimmed_length - 1] == ' ') --trimmed_length;

    open_unit(input_unit, build_file_name(".dat").view(), FileStatus::old_file);

    for (const OutputFile& file : output_files) {
        const FileName name = build_file_name(file.extension);
        if (file_exists(name.view())) {
            const OutItem warning[] = {char_item("warning, this old file will be deleted :"),
                                       char_item(name.view())};
            write_free_format(console_output_unit, warning);
            delete_old_file(file.unit, name.view());
        }
        open_unit(file.unit, name.view(), FileStatus::new_file);
    }
}
