// A test's directory on Windows, where a death test's child is a new process
// that runs the whole test again, set-up included, up to the death test. The
// child takes the directory the test made in the parent, named in the
// environment it inherits: it then finds the files the test put there, and
// what it writes is where the parent looks for it.
#include <windows.h>

#include <filesystem>

#include "support/program_run.h"
#include "support/working_directory.h"

namespace {

constexpr const char* variable = "POWCONV_TEST_DIRECTORY";

// The directory named in the environment, if any: set while a test of this
// process, or of the parent whose death test this process is, is running.
std::string inherited_directory() {
    char dir[MAX_PATH + 1];
    const DWORD length = ::GetEnvironmentVariableA(variable, dir, sizeof dir);
    return length > 0 && length < sizeof dir ? std::string(dir, length) : std::string();
}

// Set while this process, not its parent, made the directory.
bool made_here = false;

}  // namespace

std::string make_test_directory() {
    std::string dir = inherited_directory();
    if (!dir.empty()) return dir;
    dir = make_temp_dir();
    ::SetEnvironmentVariableA(variable, dir.c_str());
    made_here = true;
    return dir;
}

void remove_test_directory(const std::string& dir) {
    // A death test's child only borrowed the directory.
    if (!made_here) return;
    ::SetEnvironmentVariableA(variable, nullptr);
    made_here = false;
    std::filesystem::remove_all(dir);
}
