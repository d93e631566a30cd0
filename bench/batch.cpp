// Batch benchmark: a folder of 200 copies of one real instrument file
// converted in one command, for each of two files, in pairs of runs against
// two yardsticks:
//   - the floor (batch-floor, batch_floor.cpp), which only reads each input
//     and writes, closes and renames the same four files with the same bytes
//     as this program, on two threads: what any converter must do on disk;
//   - xyconv -m (Debian package libxy-bin), which writes one text file a
//     scan; skipped, with a line saying so, where xyconv is not on PATH.
// Prints, for each folder and yardstick, the median wall time of each
// program, the ratio of the medians, the median of the ratios within pairs
// and whether that meets the aim (1.15 or less against the floor, one third
// or less against xyconv).
//
// Usage: batch-driver POWCONV FLOOR WORKDIR INSTRUMENTS RUNS
// WORKDIR is a scratch folder whose raw/, xy/, reference/ and out/ are made
// afresh; INSTRUMENTS holds the real instrument files; RUNS is 11 or more.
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
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int copies = 200;
constexpr double floor_aim = 1.15;
constexpr double xyconv_aim = 1.0 / 3.0;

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
// output going to `output_file` and standard error to `error_file`; fails
// unless it ends with status 0. Returns its wall time in seconds, on the
// monotonic clock.
double run(const std::vector<std::string>& command, const fs::path& dir, const fs::path& error_file,
           const fs::path& output_file = "/dev/null") {
    const ChildRun child = run_child(command, dir, output_file, error_file);
    if (child.status != 0) fail(command[0] + " did not end with status 0; its errors are in " + error_file.string());
    return child.seconds;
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

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fails unless every file of `reference` is in `dir` with the same bytes (the
// caller has checked that both hold as many files).
void expect_same_files(const fs::path& dir, const fs::path& reference, const std::string& program) {
    for (const fs::directory_entry& entry : fs::directory_iterator(reference)) {
        const fs::path mine = dir / entry.path().filename();
        if (!fs::exists(mine) || contents(mine) != contents(entry.path()))
            fail(program + " did not write the bytes of " + entry.path().string() + " into " + mine.string());
    }
}

// The floor prints on standard output the seconds it spent loading the
// reference outputs, which are no part of a conversion.
double setup_seconds(const fs::path& output_file) {
    const std::string text = contents(output_file);
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || seconds < 0) fail("the floor printed no setup time in " + output_file.string());
    return seconds;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The wall times of the pairs of runs of this program and one yardstick.
struct Pairs {
    std::vector<double> ours, theirs, ratios;

    void add(double mine, double other) {
        ours.push_back(mine);
        theirs.push_back(other);
        ratios.push_back(mine / other);
    }

    // The median of the ratios within pairs is the figure the aim is held
    // to: the two runs of a pair meet the same state of the machine, whose
    // speed changes from minute to minute. The ratio of the medians is
    // printed beside it.
    void print(const std::string& name, const std::string& other, double aim, const std::string& note) const {
        const double ratio = median(ratios);
        std::printf("%s x%d: powconv %.3f s, %s %.3f s%s, ratio of medians %.3f, median of ratios %.3f "
                    "(aim %.3f or less: %s)\n",
                    name.c_str(), copies, median(ours), other.c_str(), median(theirs), note.c_str(),
                    median(ours) / median(theirs), ratio, aim, ratio <= aim ? "met" : "NOT MET");
    }
};

// One folder: `copies` copies of the instrument file `name`, s001.EXT to
// s200.EXT, in WORKDIR/FOLDER, converted into WORKDIR/out by each program.
// This program's outputs of one run outside the timing, in
// WORKDIR/reference, are the bytes the floor writes.
void bench_set(const std::string& powconv, const std::string& floor, bool with_xyconv, const fs::path& work,
               const fs::path& instruments, const std::string& name, const std::string& folder, int runs) {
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
    std::vector<std::string> reference_command{powconv, "-q", "-d", "reference"};
    std::vector<std::string> powconv_command{powconv, "-q", "-d", "out"};
    std::vector<std::string> floor_command{floor, "reference", "out"};
    std::vector<std::string> xyconv_command{"xyconv", "-m", "out"};
    for (auto* command : {&reference_command, &powconv_command, &floor_command, &xyconv_command})
        command->insert(command->end(), files.begin(), files.end());

    empty(work / "reference");
    run(reference_command, work, work / "powconv-errors.txt");
    expect_files(work / "reference", 4 * copies, "powconv");

    const fs::path powconv_errors = work / "powconv-errors.txt";
    const fs::path floor_output = work / "floor-output.txt";
    Pairs against_floor, against_xyconv;
    std::vector<double> setups;
    for (int i = 0; i < runs; ++i) {
        // In each pair, this program first in every other pair, so that
        // neither always runs on the heels of the other; the floor's pair
        // and then xyconv's. In the first pair, both programs' outputs are
        // checked byte for byte against the reference: the two then wrote
        // the same bytes.
        double mine = 0, other = 0;
        for (const bool ours_now : {i % 2 == 0, i % 2 != 0}) {
            empty(work / "out");
            if (ours_now) {
                mine = run(powconv_command, work, powconv_errors);
                expect_files(work / "out", 4 * copies, "powconv");
                if (i == 0) expect_same_files(work / "out", work / "reference", "powconv");
            } else {
                const double wall = run(floor_command, work, work / "floor-errors.txt", floor_output);
                const double setup = setup_seconds(floor_output);
                other = wall - setup;
                setups.push_back(setup);
                expect_files(work / "out", 4 * copies, "the floor");
                if (i == 0) expect_same_files(work / "out", work / "reference", "the floor");
            }
        }
        against_floor.add(mine, other);
        if (!with_xyconv) continue;
        for (const bool ours_now : {i % 2 == 0, i % 2 != 0}) {
            empty(work / "out");
            if (ours_now) {
                mine = run(powconv_command, work, powconv_errors);
                expect_files(work / "out", 4 * copies, "powconv");
            } else {
                other = run(xyconv_command, work, work / "xyconv-errors.txt");
                expect_files(work / "out", copies, "xyconv");
            }
        }
        against_xyconv.add(mine, other);
    }
    char note[96];
    std::snprintf(note, sizeof note, " (its loading of the reference outputs, median %.3f s, taken off)",
                  median(setups));
    against_floor.print(name, "floor", floor_aim, note);
    if (with_xyconv) against_xyconv.print(name, "xyconv", xyconv_aim, "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) fail("usage: batch-driver POWCONV FLOOR WORKDIR INSTRUMENTS RUNS");
    const std::string powconv = fs::absolute(argv[1]).string();
    const std::string floor = fs::absolute(argv[2]).string();
    const fs::path work = fs::absolute(argv[3]);
    const fs::path instruments = fs::absolute(argv[4]);
    const int runs = std::atoi(argv[5]);
    if (runs < 11) fail("RUNS must be 11 or more");
    if (::access(powconv.c_str(), X_OK) != 0) fail("no program " + powconv);
    if (::access(floor.c_str(), X_OK) != 0) fail("no program " + floor);
    for (const char* name : {"Cu3Au-1.raw", "example_ocx.xy"})
        if (!fs::is_regular_file(instruments / name)) fail("no instrument file " + (instruments / name).string());
    fs::create_directories(work);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool with_xyconv = on_path("xyconv");
    std::printf("%d pairs of runs against each yardstick, %d copies of each file in one command; medians of "
                "wall time, their ratio and the median of the ratios within pairs; powconv and the floor write "
                "the same 4 files a scan, xyconv 1\n",
                runs, copies);
    if (!with_xyconv) std::printf("(xyconv is not installed, Debian package libxy-bin: the floor only)\n");
    bench_set(powconv, floor, with_xyconv, work, instruments, "Cu3Au-1.raw", "raw", runs);
    bench_set(powconv, floor, with_xyconv, work, instruments, "example_ocx.xy", "xy", runs);
    return 0;
}
