// Preparing the files of a pass: NAME.dat opened, the output files created empty.
#include "run/file_preparation.h"

#include <string_view>

#include "records/units/units.h"
#include "run/base_name.h"
#include "run/unit_text.h"

void prepare_output_files() {
    read_base_name();
    const FileName input = build_file_name(".dat"), rit = build_file_name(".rit"), uxd = build_file_name(".uxd"),
                   rig = build_file_name(".rig"), udf = build_file_name(".udf");
    struct OutputFile {
        std::string_view name;
        int unit;
    };
    const OutputFile outputs[] = {{rit.view(), rit_unit}, {uxd.view(), uxd_unit}, {rig.view(), rig_unit},
                                  {udf.view(), udf_unit}};
    open_unit(input_unit, input.view(), FileStatus::old_file);
    for (const OutputFile& file : outputs) {
        if (file_exists(file.name)) {
            const OutItem warning[] = {char_item("warning, this old file will be deleted :"), char_item(file.name)};
            write_free_format_to_unit(console_output_unit, warning);
            delete_old_file(file.unit, file.name);
        }
        open_unit(file.unit, file.name, FileStatus::new_file);
    }
}
