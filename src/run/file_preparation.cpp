// Preparing the files of a pass: NAME.dat opened, the output files created empty.
#include "run/file_preparation.h"

#include "input/read_pattern.h"
#include "output/writers.h"
#include "records/formats/free_format_write.h"
#include "records/units/units.h"
#include "run/base_name.h"

void open_input_and_output_files(std::string_view input, std::span<const OutputFileName> outputs,
                                 bool announce_old_files) {
    open_unit(input_unit, input, FileStatus::old_file);
    for (const OutputFileName& file : outputs) {
        if (file_exists(file.name)) {
            if (announce_old_files) {
                const OutItem warning[] = {char_item("warning, this old file will be deleted :"),
                                           char_item(file.name)};
                write_free_format(console_output_unit, warning);
            }
            delete_old_file(file.unit, file.name);
        }
        open_unit(file.unit, file.name, FileStatus::new_file);
    }
}

void open_pass_files(const PassFileNames& names, bool announce_old_files) {
    // Prepared in this order.
    const OutputFileName output_files[] = {
        {names.rit, rit_unit}, {names.uxd, uxd_unit}, {names.rig, rig_unit}, {names.udf, udf_unit}};
    open_input_and_output_files(names.input, output_files, announce_old_files);
}

void prepare_output_files() {
    read_base_name();
    const FileName input = build_file_name(".dat"), rit = build_file_name(".rit"), uxd = build_file_name(".uxd"),
                   rig = build_file_name(".rig"), udf = build_file_name(".udf");
    open_pass_files({input.view(), rit.view(), uxd.view(), rig.view(), udf.view()}, true);
}
