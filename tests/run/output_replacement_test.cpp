// A NAME's old outputs are replaced only by a complete new set: whatever
// ends a conversion early leaves them byte for byte and no temporary file
// behind, and a conversion that succeeds replaces all four.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/dialogue_text.h"
#include "support/exit_status.h"
#include "support/program_directory.h"
#include "support/program_run.h"

#ifndef _WIN32
#include <signal.h>
#endif

namespace {

namespace fs = std::filesystem;
using OutputReplacement = ProgramDirectory;

// A Siemens pattern of 400 points whose title tells one version from another.
std::string pattern(const std::string& title) {
    std::string text = title + "\n400\n10.0\n0.02\n";
    for (int i = 0; i < 400; ++i) text += std::to_string(100 + i % 37) + (i % 8 == 7 ? "\n" : " ");
    return text;
}

// The names in the folder that are not NAME's own files.
std::vector<std::string> strangers(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("s.", 0) != 0) names.push_back(name);
    }
    return names;
}

struct Failure {
    const char* what;
    std::function<void(OutputReplacement&)> damage;  // makes the next conversion fail
    std::function<void(OutputReplacement&)> repair;
    std::int64_t status;
    std::string report;  // the line on standard error
    ProgramOptions options;
    int kept = 4;        // how many of the old outputs, in the order .rit .uxd .rig .udf, are there to compare
};

TEST_F(OutputReplacement, AFailedConversionLeavesTheOldOutputsAndNoTemporaryFile) {
    fs::create_directory(path("scans"));
    const std::string scans = path("scans");
    auto write_input = [](const std::string& title) {
        return [title](OutputReplacement& t) { write_file(t.path("scans/s.dat"), pattern(title)); };
    };
    std::vector<Failure> failures = {
        {"bad data", [](OutputReplacement& t) { write_file(t.path("scans/s.dat"), "Bad\n4\n10.0\n0.5\n1 2 x 4\n"); },
         write_input("Repaired"), severe_exit_status(59),
         "powconv: scans/s.dat: siemens file, the intensities: something other than a number where a number is due",
         {}},
        {"an empty input file", [](OutputReplacement& t) { write_file(t.path("scans/s.dat"), ""); },
         write_input("Repaired"), severe_exit_status(24), "powconv: scans/s.dat: the file is empty", {}},
        {"a folder in place of the input file",
         [](OutputReplacement& t) {
             fs::remove(t.path("scans/s.dat"));
             fs::create_directory(t.path("scans/s.dat"));
         },
         [](OutputReplacement& t) {
             fs::remove(t.path("scans/s.dat"));
             write_file(t.path("scans/s.dat"), pattern("Repaired"));
         },
         severe_exit_status(9), "powconv: scans/s.dat: a folder, not a file", {}},
        {"a folder in place of an output file",
         [](OutputReplacement& t) {
             write_file(t.path("scans/s.dat"), pattern("Changed"));
             fs::rename(t.path("scans/s.udf"), t.path("s.udf.kept"));
             fs::create_directory(t.path("scans/s.udf"));
         },
         [](OutputReplacement& t) {
             fs::remove(t.path("scans/s.udf"));
             fs::rename(t.path("s.udf.kept"), t.path("scans/s.udf"));
             write_file(t.path("scans/s.dat"), pattern("Repaired"));
         },
         severe_exit_status(9), "powconv: scans/s.dat: its output scans/s.udf is a folder; nothing was written", {},
         3},
        {"an old output marked read-only",
         [](OutputReplacement& t) {
             write_file(t.path("scans/s.dat"), pattern("Changed"));
             fs::permissions(t.path("scans/s.rig"), fs::perms::owner_write | fs::perms::group_write |
                                                        fs::perms::others_write, fs::perm_options::remove);
         },
         [](OutputReplacement& t) {
             fs::permissions(t.path("scans/s.rig"), fs::perms::owner_write, fs::perm_options::add);
             write_file(t.path("scans/s.dat"), pattern("Repaired"));
         },
         severe_exit_status(46),
         "powconv: scans/s.dat: its old output scans/s.rig is read-only and is kept; nothing was written (make it "
         "writable to replace it)",
         {}},
    };
#ifndef _WIN32
    // A write error, as on a full disk: the file-size limit stops the first
    // new file, the .rit.
    Failure write_error{"a write error", write_input("Changed"), write_input("Repaired"), severe_exit_status(38),
                        "powconv: scans/s.dat: writing scans/s.rit failed: no room left on the device, or a limit on "
                        "the file's size",
                        {}};
    write_error.options.file_size_limit = 1000;
    failures.push_back(write_error);
    // Control-C with all four new files written, while the first of them is
    // closed: the run is interrupted there.
    Failure control_c{"control-C while the new files are closed", write_input("Changed"), write_input("Repaired"),
                      130, "powconv: error (200): program aborting due to control-C event", {}};
    control_c.options.fail_on_purpose = true;
    control_c.options.environment = {{"POWCONV_PAUSE_CLOSE", "/.powconv-"}, {"POWCONV_PAUSE_MARK", dir + "/paused"}};
    control_c.options.wait_for_file = dir + "/paused";
    control_c.options.signal_to_send = SIGINT;
    failures.push_back(control_c);
#endif

    for (Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        write_input("Original")(*this);
        ProgramOptions plain;
        plain.arguments = {"-q", "-k", "siemens", "scans/s"};
        ASSERT_EQ(run_program(dir, "", plain).exit_status, 0);
        std::string old_files[4];
        for (int k = 0; k < 4; ++k) old_files[k] = read_file(path(std::string("scans/s") + extensions[k]));

        failure.damage(*this);
        failure.options.arguments = plain.arguments;
        const ProgramResult failed = run_program(dir, "", failure.options);
#ifndef _WIN32
        EXPECT_TRUE(no_worker_left_in(dir, 10));
#endif
        EXPECT_EQ(failed.exit_status, failure.status) << failed.err;
        // One line, naming the files as given: no unit, no temporary name.
        if (failure.status == 130) EXPECT_EQ(failed.err, failure.report + "\r\n");
        else EXPECT_EQ(failed.err, failure.report + text_line_end);
        for (int k = 0; k < failure.kept; ++k)
            EXPECT_EQ(read_file(path(std::string("scans/s") + extensions[k])), old_files[k]) << extensions[k];
        EXPECT_EQ(strangers(scans), std::vector<std::string>{});
#ifndef _WIN32
        // The interruption came with the new files written, one of them open
        // under its temporary name beside the old ones.
        if (!failure.options.wait_for_file.empty()) {
            EXPECT_EQ(fs::path(read_file(path("paused"))).parent_path(), fs::canonical(scans));
            fs::remove(path("paused"));
        }
#endif

        // Once the cause is gone, a conversion replaces all four.
        failure.repair(*this);
        const ProgramResult repaired = run_program(dir, "", plain);
        EXPECT_EQ(repaired.exit_status, 0) << repaired.err;
        for (int k = 0; k < 4; ++k)
            EXPECT_NE(read_file(path(std::string("scans/s") + extensions[k])), old_files[k]) << extensions[k];
        EXPECT_EQ(read_file(path("scans/s.rit")).substr(0, 33), "  10.000   0.020  17.980 Repaired");
        EXPECT_EQ(strangers(scans), std::vector<std::string>{});
    }
}

#ifndef _WIN32
// A replacement the system refuses partway through a set: the files before
// it are new, it and those after it stay as they were, no temporary file is
// left, and the NAME ends with 28 naming the file.
TEST_F(OutputReplacement, ARefusedRenameKeepsWhatWasNotReplaced) {
    fs::create_directory(path("scans"));
    write_file(path("scans/s.dat"), pattern("Original"));
    ProgramOptions plain;
    plain.arguments = {"-q", "-k", "siemens", "scans/s"};
    ASSERT_EQ(run_program(dir, "", plain).exit_status, 0);
    std::string old_files[4];
    for (int k = 0; k < 4; ++k) old_files[k] = read_file(path(std::string("scans/s") + extensions[k]));

    write_file(path("scans/s.dat"), pattern("Changed"));
    ProgramOptions failing = plain;
    failing.fail_on_purpose = true;
    failing.environment = {{"POWCONV_FAIL_RENAME", "/s.rig"}};
    const ProgramResult r = run_program(dir, "", failing);
    EXPECT_EQ(r.exit_status, 28);
    EXPECT_EQ(r.err, "powconv: scans/s.dat: scans/s.rig could not be put in the place of the old file; the outputs "
                     "before it are new, it and those after it are as they were" + text_line_end);
    // Replaced in the order .rit, .uxd, .rig, .udf.
    EXPECT_EQ(read_file(path("scans/s.rit")).substr(25, 7), "Changed");
    EXPECT_EQ(read_file(path("scans/s.uxd")).substr(25, 7), "Changed");
    EXPECT_EQ(read_file(path("scans/s.rig")), old_files[2]);
    EXPECT_EQ(read_file(path("scans/s.udf")), old_files[3]);
    EXPECT_EQ(strangers(path("scans")), std::vector<std::string>{});
}
#endif

}  // namespace
