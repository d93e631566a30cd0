// The floor of the benchmark: the least a 40000-point conversion has to do on
// disk. It creates the four output files and makes the same write() calls,
// record for record and of the same sizes, in the same order as the
// conversion: the .rit header, the whole .rig file, the .rit intensities, the
// whole .uxd file and the whole .udf file. It reads and computes nothing.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int points = 40000;
constexpr int header_length = 81;             // (3F8.3,1X,56A1)
constexpr int rit_record_length = 63;         // 8(F7.0,1X)
constexpr int uxd_record_length = 79;         // (I9,7I10)
constexpr int rig_record_length = 51;         // four 12-column counts and three commas
constexpr int udf_count_record_length = 71;   // eight I8 fields and seven commas
// The .udf keyword records 1 to 20; the closing record "/" is one column.
constexpr int udf_keyword_lengths[] = {22, 25, 17, 18, 15, 11, 22, 22, 23, 24,
                                       19, 24, 23, 18, 36, 36, 24, 15, 23, 7};

char buffer[128];

int create(const char* name) {
    const int fd = ::open(name, O_RDWR | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        std::perror(name);
        std::exit(1);
    }
    return fd;
}

// One record of `length` columns and its CR LF, in one write() as the program does.
void put(int fd, int length) {
    buffer[length] = '\r';
    buffer[length + 1] = '\n';
    if (::write(fd, buffer, length + 2) != length + 2) {
        std::perror("write");
        std::exit(1);
    }
    buffer[length] = ' ';
    buffer[length + 1] = ' ';
}

}  // namespace

int main() {
    std::memset(buffer, ' ', sizeof buffer);
    std::memcpy(buffer, "  10.000   0.002  89.998 Benchmark", 34);
    const int rit = create("floor.rit");
    const int uxd = create("floor.uxd");
    const int rig = create("floor.rig");
    const int udf = create("floor.udf");

    put(rit, header_length);
    put(rig, header_length);
    for (int r = 0; r < points / 4; ++r) put(rig, rig_record_length);
    for (int r = 0; r < points / 8; ++r) put(rit, rit_record_length);
    put(uxd, header_length);
    for (int r = 0; r < points / 8; ++r) put(uxd, uxd_record_length);
    for (int length : udf_keyword_lengths) put(udf, length);
    for (int r = 0; r < points / 8; ++r) put(udf, udf_count_record_length);
    put(udf, 1);

    for (int fd : {rit, uxd, rig, udf}) ::close(fd);
    return 0;
}
