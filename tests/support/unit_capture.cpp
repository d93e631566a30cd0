/*
 * Connects the unit to a file in a fresh temporary directory and runs the write. It then closes
 * the unit, so that the bytes reach the file, and reads them before removing the directory.
 */
#include "support/unit_capture.h"

#include <filesystem>

#include "records/units/units.h"
#include "support/program_run.h"

std::string capture_unit_output(int unit, const std::function<void()>& write) {
    const std::string dir = make_temp_dir();
    const std::string path = dir + "/capture.out";
    open_unit(unit, path, FileStatus::new_file);
    write();
    close_unit(unit, Disposition::keep);
    std::string bytes = read_file(path);
    std::filesystem::remove_all(dir);
    return bytes;
}
