// Preparing the files of a pass: NAME.dat opened, the four output files created empty.
#include "run/file_preparation.h"

#include "input/read_pattern.h"
#include "output/writers.h"
#include "records/free_format_write.h"
#include "records/units.h"
#include "run/base_name.h"

void open_pass_files(const PassFileNames& names, bool announce_old_files) {
    open_unit(input_unit, names.input, FileStatus::old_file);
    open_output_files(names, announce_old_files);
}

void open_output_files(const PassFileNames& names, bool announce_old_files) {
    struct OutputFile {
        std::string_view name;
        int unit;
    };
    // Prepared in this order.
    const OutputFile output_files[] = {
        {names.rit, rit_unit}, {names.uxd, uxd_unit}, {names.rig, rig_unit}, {names.udf, udf_unit}};
    for (const OutputFile& file : output_files) {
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

void prepare_output_files() {
    read_base_name();
    const FileName input = build_file_name(".dat"), rit = build_file_name(".rit"), uxd = build_file_name(".uxd"),
                   rig = build_file_name(".rig"), udf = build_file_name(".udf");
    open_pass_files({input.view(), rit.view(), uxd.view(), rig.view(), udf.view()}, true);
}
