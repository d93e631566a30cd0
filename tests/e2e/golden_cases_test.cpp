// End-to-end cases: each folder under cases/ is one run of the real program.
//   answers          what the user types (standard input)
//   input/           files placed in the run's directory first (NAME.dat ...)
//   expected/stdout  standard output, byte for byte
//   expected/status  the run-time error number that ends the run (0 when the
//                    file is missing: a normal end)
//   expected/files/  every file here must exist after the run with these bytes
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/exit_status.h"
#include "support/program_run.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> case_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(POWCONV_CASES_DIR))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenCase : public testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, ProducesTheExpectedBytes) {
    const fs::path source = fs::path(POWCONV_CASES_DIR) / GetParam();
    const std::string dir = make_temp_dir();
    if (fs::exists(source / "input"))
        fs::copy(source / "input", dir, fs::copy_options::recursive);

    const ProgramResult result = run_program(dir, read_file((source / "answers").string()));

    const fs::path expected = source / "expected";
    const int error_number = fs::exists(expected / "status") ? std::stoi(read_file((expected / "status").string())) : 0;
    EXPECT_EQ(result.exit_status, error_number == 0 ? 0 : severe_exit_status(error_number)) << result.err;
    EXPECT_EQ(result.out, read_file((expected / "stdout").string()));
    if (fs::exists(expected / "files"))
        for (const auto& entry : fs::directory_iterator(expected / "files")) {
            const std::string name = entry.path().filename().string();
            ASSERT_TRUE(path_exists(dir + "/" + name)) << name;
            EXPECT_EQ(read_file(dir + "/" + name), read_file(entry.path().string())) << name;
        }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, testing::ValuesIn(case_names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
