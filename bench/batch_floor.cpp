// The floor of the batch benchmark: the least any converter has to do on disk
// for a folder of scans converted in one command, with no parsing and no
// formatting at all. For each input file it reads the file whole, then
// writes the four output files this program writes for it (.rit .uxd .rig
// .udf), each under a temporary name in the output folder, closes them, and
// renames each into place once all four are written and closed, as this
// program does. Two threads share the work, each taking every other input,
// as the program's two workers on a machine of two cores.
//
// Usage: batch-floor REFERENCE OUT FILE...
// For a FILE whose name is STEM.EXT, the bytes written are those of
// REFERENCE/STEM.rit and so on, which the driver had this program write
// beforehand, outside any timing; they go to OUT/STEM.rit and so on by way of
// OUT/.floor-PID-K.rit, K counting the inputs.
//
// What is fair about the reference bytes: a converter makes its output bytes
// in its own memory from the input; it never reads them from disk. So the
// floor loads every reference output into memory first, measures how long
// that took, and prints that time (in seconds, one line on standard output)
// for the driver to take off the floor's wall time. What stays in the floor's
// time is what every converter pays too: starting and ending a process and a
// second thread, reading each input, and creating, writing, closing and
// renaming the outputs. The reference bytes are held in one block mapped at
// once and backed by huge pages where the system allows, so that the floor
// pays next to nothing at its exit for holding them (some 8,000 ordinary
// pages for 200 scans of 160 KB, which the program, writing as it formats,
// never holds).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* extensions[] = {"rit", "uxd", "rig", "udf"};
constexpr int outputs = 4;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "batch-floor: %s: %s\n", what.c_str(), std::strerror(errno));
    std::_Exit(1);
}

struct Bytes {
    const char* data;
    std::size_t size;
};

// One input and the outputs made for it.
struct Scan {
    std::string input;
    std::string stem;
    Bytes output[outputs];
};

std::string folder;  // the output folder
long process_id;

// The name of a file without its folder and its last extension.
std::string stem_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

std::size_t size_of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) fail(path);
    return static_cast<std::size_t>(info.st_size);
}

// Reads the file `path` of `size` bytes into `into`.
void read_exactly(const std::string& path, char* into, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(path);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, into + done, size - done);
        if (got <= 0) fail(path);
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
}

// Loads every reference output into one block of memory.
void load_references(const std::string& reference, std::vector<Scan>& scans) {
    std::vector<std::size_t> sizes;
    std::size_t total = 0;
    for (const Scan& scan : scans)
        for (const char* ext : extensions) {
            sizes.push_back(size_of(reference + "/" + scan.stem + "." + ext));
            total += sizes.back();
        }
    constexpr std::size_t huge_page = std::size_t{2} << 20;
    const std::size_t length = (total + huge_page - 1) / huge_page * huge_page + huge_page;
    void* block = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) fail("mmap");
    // Huge pages begin on a 2 MiB boundary; the block is one page longer so
    // that the bytes can start at the first such boundary within it.
    char* at = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(block) + huge_page - 1) / huge_page * huge_page);
    ::madvise(at, length - huge_page, MADV_HUGEPAGE);  // a request only: without it, ordinary pages
    std::size_t k = 0;
    for (Scan& scan : scans)
        for (int i = 0; i < outputs; ++i, ++k) {
            read_exactly(reference + "/" + scan.stem + "." + extensions[i], at, sizes[k]);
            scan.output[i] = {at, sizes[k]};
            at += sizes[k];
        }
}

void write_all(int fd, const Bytes& bytes, const char* name) {
    std::size_t done = 0;
    while (done < bytes.size) {
        const ssize_t put = ::write(fd, bytes.data + done, bytes.size - done);
        if (put <= 0) fail(name);
        done += static_cast<std::size_t>(put);
    }
}

// Converts the scans `first`, `first + 2`, ...: reads the input whole, then
// writes, closes and renames its four outputs.
void convert_every_other(std::vector<Scan>& scans, std::size_t first) {
    std::vector<char> input;
    char temporary[outputs][4096];
    char final_name[4096];
    for (std::size_t k = first; k < scans.size(); k += 2) {
        const Scan& scan = scans[k];
        const int in = ::open(scan.input.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) fail(scan.input);
        struct stat info {};
        if (::fstat(in, &info) != 0) fail(scan.input);
        const std::size_t size = static_cast<std::size_t>(info.st_size);
        if (input.size() < size) input.resize(size);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(in, input.data() + done, size - done);
            if (got <= 0) fail(scan.input);
            done += static_cast<std::size_t>(got);
        }
        ::close(in);

        for (int i = 0; i < outputs; ++i) {
            std::snprintf(temporary[i], sizeof temporary[i], "%s/.floor-%ld-%zu.%s", folder.c_str(), process_id, k,
                          extensions[i]);
            const int fd = ::open(temporary[i], O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) fail(temporary[i]);
            write_all(fd, scan.output[i], temporary[i]);
            if (::close(fd) != 0) fail(temporary[i]);
        }
        for (int i = 0; i < outputs; ++i) {
            std::snprintf(final_name, sizeof final_name, "%s/%s.%s", folder.c_str(), scan.stem.c_str(), extensions[i]);
            if (::rename(temporary[i], final_name) != 0) fail(final_name);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: batch-floor REFERENCE OUT FILE...\n");
        return 1;
    }
    const std::string reference = argv[1];
    folder = argv[2];
    process_id = static_cast<long>(::getpid());
    std::vector<Scan> scans;
    for (int a = 3; a < argc; ++a) scans.push_back({argv[a], stem_of(argv[a]), {}});
    const auto load_begin = std::chrono::steady_clock::now();
    load_references(reference, scans);
    const double load_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - load_begin).count();

    std::thread second(convert_every_other, std::ref(scans), std::size_t{1});
    convert_every_other(scans, 0);
    second.join();

    std::printf("%.6f\n", load_seconds);
    return 0;
}
