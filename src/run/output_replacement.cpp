// Replacing the output files of a NAME only by a complete new set.
#include "run/output_replacement.h"

#include <string>
#include <string_view>

#include "platform/process.h"
#include "records/units/temporary_files.h"
#include "records/units/units.h"

namespace {

// ".powconv-PID-K.rit" in the folder of `output`: short whatever the length
// of NAME, and of one process alone; K counts the sets of files the process
// has made, since a file of several scans gives a set for each. A file left
// by a process that was killed outright is recognised by its name.
std::string temporary_name(std::string_view output, unsigned set) {
    const std::size_t folder_end = output.find_last_of("/\\");
    const std::string_view folder = folder_end == std::string_view::npos ? "" : output.substr(0, folder_end + 1);
    const std::size_t dot = output.find_last_of('.');
    const std::string_view extension =
        dot == std::string_view::npos || (folder_end != std::string_view::npos && dot < folder_end) ? ""
                                                                                                   : output.substr(dot);
    return std::string(folder) + ".powconv-" + std::to_string(platform::process_number()) + "-" +
           std::to_string(set) + std::string(extension);
}

unsigned sets_made = 0;

}  // namespace

void check_old_outputs(std::span<const OutputFileName> outputs) {
    for (const OutputFileName& output : outputs)
        if (file_exists(output.name)) check_old_file_deletable(output.unit, output.name);
}

void open_temporary_outputs(std::span<const OutputFileName> outputs) {
    const unsigned set = ++sets_made;
    for (const OutputFileName& output : outputs) {
        const std::string temporary = temporary_name(output.name, set);
        add_temporary_file(output.unit, temporary, output.name);
        open_unit(output.unit, temporary, FileStatus::new_file, Writes::in_blocks);
    }
}

void close_temporary_outputs(std::span<const OutputFileName> outputs) {
    for (const OutputFileName& output : outputs) close_unit(output.unit, Disposition::keep);
}

void put_outputs_in_place() { put_temporary_files_in_place(); }
