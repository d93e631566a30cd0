// Batch benchmark: this program against xyconv (Debian package libxy-bin),
// each converting a folder of 200 copies of one real instrument file in one
// command, in pairs of runs. This program writes the four default files of
// each scan, xyconv its one text file. Prints, for each folder, the median
// wall time of each program, the median of the ratios within pairs and
// whether that ratio meets the aim (one third or less).
//
// Usage: batch-driver POWCONV WORKDIR INSTRUMENTS RUNS
// WORKDIR is a scratch folder whose raw/, xy/ and out/ are made afresh;
// INSTRUMENTS holds the real instrument files; RUNS is 11 or more. Where
// xyconv is not on PATH it says so and does nothing else.
// A small program rather than a shell script: a clock read from the shell
// costs a process of its own, several milliseconds on a busy machine.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int copies = 200;
constexpr double aim = 1.0 / 3.0;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench-batch: %s\n", what.c_str());
    std::exit(1);
}

// Whether an executable file of that name is in a folder of PATH.
bool on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    const std::string folders = path;
    std::size_t begin = 0;
    while (begin <= folders.size()) {
        std::size_t end = folders.find(':', begin);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > begin ? folders.substr(begin, end - begin) : ".";
        if (::access((folder + "/" + name).c_str(), X_OK) == 0) return true;
        begin = end + 1;
    }
    return false;
}

// Runs the command in `dir` (found on PATH where it has no slash), standard
// output thrown away and standard error kept in `error_file`; fails unless it
// ends with status 0. Returns its wall time in seconds, on the monotonic clock.
double run(const std::vector<std::string>& command, const fs::path& dir, const fs::path& error_file) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) std::_Exit(126);
        const int out = ::open("/dev/null", O_WRONLY);
        const int err = ::open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) std::_Exit(126);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execvp(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) fail("waitpid failed");
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(command[0] + " did not end with status 0; its errors are in " + error_file.string());
    return std::chrono::duration<double>(end - begin).count();
}

// Empties the output folder, so that every run writes new files.
void empty(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directory(dir);
}

void expect_files(const fs::path& dir, std::ptrdiff_t expected, const std::string& program) {
    const auto count = std::distance(fs::directory_iterator(dir), fs::directory_iterator{});
    if (count != expected)
        fail(program + " wrote " + std::to_string(count) + " files in " + dir.string() + ", not " +
             std::to_string(expected));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// One folder: `copies` copies of the instrument file `name`, s001.EXT to
// s200.EXT, in WORKDIR/FOLDER, converted into WORKDIR/out by each program.
void bench_set(const std::string& powconv, const fs::path& work, const fs::path& instruments,
               const std::string& name, const std::string& folder, int runs) {
    const fs::path source = instruments / name;
    fs::remove_all(work / folder);
    fs::create_directory(work / folder);
    std::vector<std::string> files;
    for (int i = 1; i <= copies; ++i) {
        char base[16];
        std::snprintf(base, sizeof base, "s%03d", i);
        const std::string file = folder + "/" + base + source.extension().string();
        fs::copy_file(source, work / file);
        fs::permissions(work / file, fs::perms::owner_write, fs::perm_options::add);
        files.push_back(file);
    }
    std::vector<std::string> powconv_command{powconv, "-q", "-d", "out"};
    std::vector<std::string> xyconv_command{"xyconv", "-m", "out"};
    powconv_command.insert(powconv_command.end(), files.begin(), files.end());
    xyconv_command.insert(xyconv_command.end(), files.begin(), files.end());

    std::vector<double> ours, theirs, ratios;
    for (int i = 0; i < runs; ++i) {
        // This program first in every other pair, so that neither always
        // runs on the heels of the other.
        double mine = 0, other = 0;
        for (const bool ours_now : {i % 2 == 0, i % 2 != 0}) {
            empty(work / "out");
            if (ours_now) {
                mine = run(powconv_command, work, work / "powconv-errors.txt");
                expect_files(work / "out", 4 * copies, "powconv");
            } else {
                other = run(xyconv_command, work, work / "xyconv-errors.txt");
                expect_files(work / "out", copies, "xyconv");
            }
        }
        ours.push_back(mine);
        theirs.push_back(other);
        ratios.push_back(mine / other);
    }
    // The median of the ratios within pairs: the two runs of a pair meet the
    // same state of the machine, whose speed changes from minute to minute.
    const double ratio = median(ratios);
    std::printf("%s x%d: powconv %.3f s, xyconv %.3f s, ratio %.3f (aim %.3f or less: %s)\n", name.c_str(),
                copies, median(ours), median(theirs), ratio, aim, ratio <= aim ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) fail("usage: batch-driver POWCONV WORKDIR INSTRUMENTS RUNS");
    if (!on_path("xyconv")) {
        std::printf("(xyconv is not installed, Debian package libxy-bin: no batch benchmark)\n");
        return 0;
    }
    const std::string powconv = fs::absolute(argv[1]).string();
    const fs::path work = fs::absolute(argv[2]);
    const fs::path instruments = fs::absolute(argv[3]);
    const int runs = std::atoi(argv[4]);
    if (runs < 11) fail("RUNS must be 11 or more");
    if (::access(powconv.c_str(), X_OK) != 0) fail("no program " + powconv);
    for (const char* name : {"Cu3Au-1.raw", "example_ocx.xy"})
        if (!fs::is_regular_file(instruments / name)) fail("no instrument file " + (instruments / name).string());
    fs::create_directories(work);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("%d pairs of runs, %d copies of each file in one command; medians of wall time and of the "
                "ratio within pairs; powconv writes 4 files a scan, xyconv 1\n",
                runs, copies);
    bench_set(powconv, work, instruments, "Cu3Au-1.raw", "raw", runs);
    bench_set(powconv, work, instruments, "example_ocx.xy", "xy", runs);
    return 0;
}
