#include "output/output_fixture.h"

#include <filesystem>

#include "records/units/units.h"
#include "support/program_run.h"

namespace {

PatternRecord test_record;

}  // namespace

OutputFile::OutputFile() : record(test_record) {}

void OutputFile::SetUp() {
    set_title("");
    record.start_angle = record.step = record.end_angle = 0.0f;
    record.n = 0;
    for (int i = 0; i < point_limit; ++i) {
        record.intensity[i] = stale_intensity;
        record.count[i] = stale_count;
    }
}

void OutputFile::set_quartz_header() {
    record.start_angle = 10.0f;
    record.step = 0.02f;
    record.end_angle = 79.98f;
    set_title("QUARTZ SAMPLE");
}

void OutputFile::set_title(std::string_view text) {
    for (std::size_t k = 0; k < 56; ++k) record.title[k] = k < text.size() ? text[k] : ' ';
}

void OutputFile::set_ascending_points(int n) {
    record.n = n;
    for (int k = 1; k <= n; ++k) {
        record.intensity[k - 1] = static_cast<float>(k);
        record.count[k - 1] = k;
    }
}

std::string OutputFile::capture(int unit, void (*write)(const PatternRecord&)) {
    const std::string dir = make_temp_dir();
    const std::string path = dir + "/out.txt";
    open_unit(unit, path, FileStatus::new_file);
    write(record);
    close_unit(unit, Disposition::keep);
    std::string bytes = read_file(path);
    std::filesystem::remove_all(dir);
    return bytes;
}
