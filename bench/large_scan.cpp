// Large-scan benchmark: one text-columns file of 1,000,000 points converted
// into six formats, `powconv -F xy,xye,gsas,fxye,cif,svg --wavelength Cu -d
// OUT FILE`, a few times: those that hold such a scan (the four fixed layouts
// print the step with three decimals and refuse a step of 0.0001 with 121;
// a step they hold would put a million points beyond 180 degrees). Prints the input's size, the median wall time, the peak
// resident memory of the conversion (the largest of the runs) and the aim
// for that memory beside it: at most 4 times the input's size plus the
// outputs' buffers.
//
// A conversion that ends with a status other than 0 (such as the point limit
// of 40000, status 100) gets a line with the status and the first line the
// program wrote on standard error, in place of the figures; the benchmark
// goes on and this program still ends with 0.
//
// Usage: large-scan POWCONV WORKDIR FILE RUNS
// The outputs go to WORKDIR/large-out, emptied before every run and outside
// its timing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_run.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* formats = "xy,xye,gsas,fxye,cif,svg";
constexpr const char* extensions[] = {".xy", ".xye", ".gsa", ".fxye", ".cif", ".svg"};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "large-scan: %s\n", what.c_str());
    std::exit(1);
}

std::string first_line(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line.empty() ? "(nothing on standard error)" : line;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double mib(double bytes) { return bytes / (1024.0 * 1024.0); }

long count_lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> block(1 << 16);
    long lines = 0;
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        lines += std::count(block.data(), block.data() + in.gcount(), '\n');
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) fail("usage: large-scan POWCONV WORKDIR FILE RUNS");
    const std::string powconv = fs::absolute(argv[1]).string();
    const fs::path work = fs::absolute(argv[2]);
    const fs::path input = fs::absolute(argv[3]);
    const int runs = std::max(1, std::atoi(argv[4]));
    if (::access(powconv.c_str(), X_OK) != 0) fail("no program " + powconv);
    if (!fs::is_regular_file(input)) fail("no input " + input.string());
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    const fs::path out = work / "large-out";
    const fs::path errors = work / "large-errors.txt";
    // The .cif states the wavelength, which a text-columns file does not.
    const std::vector<std::string> command{powconv, "-F", formats, "--wavelength", "Cu", "-d", out.string(), input.string()};
    const double input_bytes = static_cast<double>(fs::file_size(input));
    std::printf("%s, %ld lines of text columns, %.0f bytes (%.1f MiB), into %s, %d runs:\n",
                input.filename().c_str(), count_lines(input), input_bytes, mib(input_bytes), formats, runs);

    std::vector<double> seconds;
    long peak_kib = 0;
    double output_bytes = 0;
    for (int i = 0; i < runs; ++i) {
        fs::remove_all(out);
        fs::create_directory(out);
        const ChildRun outcome = run_child(command, work, "/dev/null", errors);
        if (outcome.status != 0) {
            std::printf("  powconv ended with status %d: %s\n", outcome.status, first_line(errors).c_str());
            return 0;
        }
        seconds.push_back(outcome.seconds);
        peak_kib = std::max(peak_kib, outcome.peak_kib);
        output_bytes = 0;
        int missing = 0;
        for (const char* ext : extensions) {
            const fs::path file = out / (input.stem().string() + ext);
            if (fs::is_regular_file(file))
                output_bytes += static_cast<double>(fs::file_size(file));
            else
                ++missing;
        }
        if (missing > 0) {
            std::printf("  powconv ended with status 0 but wrote %d of its 6 files in %s\n", 6 - missing,
                        out.c_str());
            return 0;
        }
    }
    const double peak_bytes = static_cast<double>(peak_kib) * 1024.0;
    const double bound = 4.0 * input_bytes;
    std::printf("  wall time %.3f s (median; %.3f to %.3f s)\n", median(seconds),
                *std::min_element(seconds.begin(), seconds.end()), *std::max_element(seconds.begin(), seconds.end()));
    std::printf("  peak memory %.1f MiB (%ld KiB), %.2f times the input; the outputs %.1f MiB in 6 files\n",
                mib(peak_bytes), peak_kib, peak_bytes / input_bytes, mib(output_bytes));
    // What the outputs' buffers hold is the program's own affair and not seen
    // from here: the line says how much of the peak is left for them.
    if (peak_bytes <= bound)
        std::printf("  aim: at most 4 times the input (%.1f MiB) plus the outputs' buffers: met, within 4 times the "
                    "input alone\n",
                    mib(bound));
    else
        std::printf("  aim: at most 4 times the input (%.1f MiB) plus the outputs' buffers: %.1f MiB above 4 times "
                    "the input, which the outputs' buffers must account for\n",
                    mib(bound), mib(peak_bytes - bound));
    return 0;
}
