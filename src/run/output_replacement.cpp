// Replacing the four output files of a NAME only by a complete new set.
#include "run/output_replacement.h"

#include <string_view>

#include "output/writers.h"
#include "platform/process.h"
#include "records/temporary_files.h"
#include "records/units.h"

namespace {

constexpr int output_units[] = {rit_unit, uxd_unit, rig_unit, udf_unit};

// ".powconv-PID.rit" in the folder of `output`: short whatever the length of
// NAME, and of one process alone, since a process converts one NAME. A file
// left by a process that was killed outright is recognised by its name.
std::string temporary_name(std::string_view output) {
    const std::size_t folder_end = output.find_last_of("/\\");
    const std::string_view folder = folder_end == std::string_view::npos ? "" : output.substr(0, folder_end + 1);
    const std::string_view extension = output.substr(output.size() - 4);
    return std::string(folder) + ".powconv-" + std::to_string(platform::process_number()) + std::string(extension);
}

}  // namespace

void check_old_outputs(const OutputNames& outputs) {
    for (std::size_t k = 0; k < outputs.size(); ++k)
        if (file_exists(outputs[k])) check_old_file_deletable(output_units[k], outputs[k]);
}

void open_temporary_outputs(const OutputNames& outputs) {
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        const std::string temporary = temporary_name(outputs[k]);
        add_temporary_file(output_units[k], temporary, outputs[k]);
        open_unit(output_units[k], temporary, FileStatus::new_file);
    }
}

void put_outputs_in_place() {
    for (int unit : output_units) close_unit(unit, Disposition::keep);
    put_temporary_files_in_place();
}
