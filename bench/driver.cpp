// Benchmark driver: runs a 40000-point conversion end to end and the floor
// program in pairs, several pairs, and prints the median wall time of each,
// the median of the ratios within pairs and the peak resident memory of the
// conversion.
//
// Usage: driver POWCONV FLOOR WORKDIR RUNS
// WORKDIR holds bench_siemens.dat and bench_dbw.dat (make_inputs.py).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Timing {
    double seconds;      // wall time
    double cpu_seconds;  // user and system time of the child
    long peak_kib;       // ru_maxrss of the child
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    std::exit(1);
}

// Runs `program` in `dir` with `input` on standard input and standard output
// thrown away; returns its wall time and its peak resident memory.
Timing run(const std::string& program, const std::string& dir, const std::string& input) {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) std::_Exit(126);
        const int in = ::open(input.c_str(), O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) std::_Exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) fail("wait4 failed");
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(program + " did not end with status 0; see " + dir + "/stderr.txt");
    auto seconds_of = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {std::chrono::duration<double>(end - begin).count(),
            seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime), usage.ru_maxrss};
}

void remove_outputs(const std::string& dir, const std::string& base) {
    for (const char* ext : {".rit", ".uxd", ".rig", ".udf"}) std::filesystem::remove(dir + "/" + base + ext);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// One input kind: the answers name the file, choose the kind, add nothing,
// skip the offset and the scale, regrid to the file's own step (about 40000
// points), sum in groups of 1, and give the closing number.
bool bench_case(const std::string& label, const std::string& powconv, const std::string& floor,
                const std::string& dir, const std::string& base, int kind, int runs) {
    const std::string answers = dir + "/" + base + ".answers";
    std::ofstream(answers) << base << "\n" << kind << "\n0\n1\n1\n0\n0.002\n1\n0\n";

    std::vector<double> conversion, lower, conversion_cpu, lower_cpu, ratios;
    long peak_kib = 0;
    for (int i = 0; i < runs; ++i) {
        // A pair of runs, one of each, the conversion first in every other
        // pair, so that neither always runs on the heels of the other.
        Timing c{}, f{};
        for (const bool conversion_now : {i % 2 == 0, i % 2 != 0}) {
            if (conversion_now) {
                remove_outputs(dir, base);
                c = run(powconv, dir, answers);
            } else {
                remove_outputs(dir, "floor");
                f = run(floor, dir, "/dev/null");
            }
        }
        conversion.push_back(c.seconds);
        conversion_cpu.push_back(c.cpu_seconds);
        peak_kib = std::max(peak_kib, c.peak_kib);
        lower.push_back(f.seconds);
        lower_cpu.push_back(f.cpu_seconds);
        ratios.push_back(c.seconds / f.seconds);
    }
    // The ratio is the median of the ratios within pairs: the two runs of a
    // pair meet the same state of the machine, whose speed can change by a
    // quarter from one minute to the next.
    const double conversion_ms = median(conversion) * 1000.0;
    const double floor_ms = median(lower) * 1000.0;
    const double ratio = median(ratios);
    const double peak_mib = static_cast<double>(peak_kib) / 1024.0;
    const bool ok = ratio <= 1.12 && peak_mib <= 4.0;
    std::printf("%-10s conversion %8.2f ms   floor %8.2f ms   ratio %5.2f   peak memory %6.2f MiB (%ld KiB)   %s\n",
                label.c_str(), conversion_ms, floor_ms, ratio, peak_mib, peak_kib,
                ok ? "within aim" : "ABOVE AIM (ratio <= 1.12, peak <= 4 MiB)");
    // CPU time is less disturbed than wall time on a busy machine.
    std::printf("%-10s cpu time   %8.2f ms   floor %8.2f ms\n", "", median(conversion_cpu) * 1000.0,
                median(lower_cpu) * 1000.0);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) fail("usage: driver POWCONV FLOOR WORKDIR RUNS");
    const std::string powconv = std::filesystem::absolute(argv[1]);
    const std::string floor = std::filesystem::absolute(argv[2]);
    const std::string dir = std::filesystem::absolute(argv[3]);
    const int runs = std::max(1, std::atoi(argv[4]));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("%d pairs of runs; medians of wall time and of the ratio within pairs; "
                "40000 points in, about 40000 points out\n",
                runs);
    bench_case("Siemens", powconv, floor, dir, "bench_siemens", 2, runs);
    bench_case("Daresbury", powconv, floor, dir, "bench_dbw", 1, runs);
    return 0;
}
