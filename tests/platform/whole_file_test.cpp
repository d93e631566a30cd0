// Reading a whole file: the open's refusals as the unit opens class them,
// the size limit checked before anything is kept, and files whose size the
// system does not know read to their end.
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(WholeFile, ReadsRefusesAndLimits) {
    const std::string dir = make_temp_dir();
    write_file(dir + "/ten", "0123456789");
    write_file(dir + "/empty", "");
    fs::create_directory(dir + "/folder");
    struct Case {
        std::string name;
        std::size_t limit;
        platform::WholeFileOutcome outcome;
        platform::Refusal refusal;
        std::string bytes;
    };
    const Case cases[] = {
        {"ten", 10, platform::WholeFileOutcome::read, platform::Refusal::none, "0123456789"},
        {"ten", 9, platform::WholeFileOutcome::too_large, platform::Refusal::none, ""},
        {"empty", 0, platform::WholeFileOutcome::read, platform::Refusal::none, ""},
        {"missing", 10, platform::WholeFileOutcome::refused, platform::Refusal::not_found, ""},
        {"no/such/folder", 10, platform::WholeFileOutcome::refused, platform::Refusal::not_found, ""},
        {"folder", 10, platform::WholeFileOutcome::refused, platform::Refusal::access_denied, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " within " + std::to_string(c.limit));
        std::string bytes = "left over";
        const platform::WholeFile whole = platform::read_whole_file(dir + "/" + c.name, c.limit, bytes);
        EXPECT_EQ(whole.outcome, c.outcome);
        EXPECT_EQ(whole.refusal, c.refusal);
        EXPECT_EQ(bytes, c.bytes);
    }
    fs::remove_all(dir);
}

#ifndef _WIN32
// A file the system gives no size for is read on to its end, and still
// within the limit.
TEST(WholeFile, AFileOfNoKnownSizeIsReadToItsEnd) {
    std::string bytes;
    ASSERT_EQ(platform::read_whole_file("/proc/self/status", 1 << 20, bytes).outcome, platform::WholeFileOutcome::read);
    EXPECT_EQ(bytes.rfind("Name:", 0), 0u);
    EXPECT_EQ(platform::read_whole_file("/proc/self/status", 10, bytes).outcome, platform::WholeFileOutcome::too_large);
    EXPECT_EQ(bytes, "");
}

// A pipe or a device is no file to read whole: it is said so at once, and
// the open does not wait for a writer that never comes.
TEST(WholeFile, APipeOrADeviceIsNoFile) {
    const std::string dir = make_temp_dir();
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0644), 0);
    for (const std::string& name : {dir + "/pipe", std::string("/dev/null")}) {
        SCOPED_TRACE(name);
        std::string bytes = "left over";
        EXPECT_EQ(platform::read_whole_file(name, 10, bytes).outcome, platform::WholeFileOutcome::not_a_file);
        EXPECT_EQ(bytes, "");
    }
    fs::remove_all(dir);
}
#endif

}  // namespace
