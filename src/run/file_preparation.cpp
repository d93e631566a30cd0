// Preparing the files of a pass. NAME.dat is opened before any output file is
// touched, so a missing input file ends the run with nothing deleted or created.
#include "run/file_preparation.h"

#include "input/read_pattern.h"
#include "output/writers.h"
#include "records/free_format_write.h"
#include "records/units.h"
#include "run/base_name.h"

namespace {

struct OutputFile {
    std::string_view extension;
    int unit;
};

// Prepared in this order.
constexpr OutputFile output_files[] = {
    {".rit", rit_unit}, {".uxd", uxd_unit}, {".rig", rig_unit}, {".udf", udf_unit}};

}  // namespace

void prepare_output_files() {
    read_base_name();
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
