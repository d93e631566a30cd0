// libFuzzer target for the record readers. The first byte of an input chooses
// the reads, the rest is the text of a file connected to a unit:
//   bit 0..2  number of items of each free-format read (0 to 7)
//   bit 3..5  item kinds: bit 3+k set makes item k (and every third after it) an integer
//   bit 6     start with a fixed-layout title read, (56A1) or, when a second line
//             exists, (56A1,/)
//   bit 7     start with a fixed-layout (A20) read
// The free-format reads return their status, so every failure comes back as a
// value and the input is read to its end. A fixed-layout read fails only at the
// end of the file, so it is made only when the lines it needs are there.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/fixed_layout_read.h"
#include "records/free_format_read.h"
#include "records/units.h"

namespace {

constexpr int unit = 31;

// The file that holds the current input; removed when the fuzzer exits.
char input_path[64];

void remove_input() { ::unlink(input_path); }

void write_input(const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(input_path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) std::abort();
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz_readers: %s\n", what);
    std::abort();
}

// The lines the unit certainly has, counted from the start of the text; the
// count stops at a line that starts with control-Z, since such a line may end
// the file. `first` receives the first line when its content is certain.
int certain_lines(std::string_view text, std::string_view& first, bool& first_known) {
    int lines = 0;
    first_known = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool has_line_feed = end != std::string_view::npos;
        if (!has_line_feed) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line[0] == '\x1a') break;
        if (lines == 0) {
            // A carriage return is dropped only right before the line feed.
            if (has_line_feed && !line.empty() && line.back() == '\r') line.remove_suffix(1);
            first = line;
            first_known = has_line_feed || line.empty() || line.back() != '\r';
        }
        ++lines;
        pos = end + 1;
    }
    return lines;
}

void check_cells(std::string_view line, const char* cells, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        const char expected = k < line.size() ? line[k] : ' ';
        if (cells[k] != expected) fail("fixed-layout read: a cell differs from its column");
    }
}

void read_title_first(std::string_view first, bool first_known, int lines) {
    static constexpr LayoutItem title[] = {repeat(56, A(1))};
    static constexpr LayoutItem title_and_skip[] = {repeat(56, A(1)), end_record()};
    char cells[56];
    TextItem items[56];
    for (int k = 0; k < 56; ++k) items[k] = {cells + k, 1};
    read_fixed_layout(unit, lines >= 2 ? Layout(title_and_skip) : Layout(title), items);
    if (first_known) check_cells(first, cells, 56);
}

void read_name_first(std::string_view first, bool first_known) {
    static constexpr LayoutItem name_layout[] = {A(20)};
    char name[20];
    const TextItem items[] = {{name, 20}};
    read_fixed_layout(unit, name_layout, items);
    if (first_known) check_cells(first, name, 20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (input_path[0] == '\0') {
        std::snprintf(input_path, sizeof input_path, "/dev/shm/powconv-fuzz-%d", static_cast<int>(::getpid()));
        std::atexit(remove_input);
    }
    const std::uint8_t control = data[0];
    write_input(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    open_unit(unit, input_path, FileStatus::old_file);

    std::string_view first;
    bool first_known = false;
    int lines = certain_lines(text, first, first_known);
    if ((control & 0x80) && lines >= 1) {
        read_name_first(first, first_known);
        lines -= 1;
        first_known = false;
    }
    if ((control & 0x40) && lines >= 1) read_title_first(first, first_known, lines);

    const int item_count = control & 7;
    std::int32_t integers[7];
    float reals[7];
    InItem items[7];
    for (int k = 0; k < item_count; ++k) {
        integers[k] = 0;
        reals[k] = 0.0f;
        items[k] = (control >> (3 + k % 3)) & 1 ? int_place(integers[k]) : real_place(reals[k]);
    }
    // Every read takes at least one line, so this ends with the end of the file.
    for (std::size_t reads = 0;; ++reads) {
        if (reads > text.size() + 1) fail("free-format reads do not reach the end of the file");
        const int status = read_free_format(unit, std::span<const InItem>(items, item_count), true);
        if (status == -1) break;
        if (status != 0 && status != 59 && status != 64) fail("free-format read: unexpected status");
        for (int k = 0; k < item_count; ++k)
            if (!std::isfinite(reals[k])) fail("free-format read stored a value that is not finite");
    }
    close_unit(unit, Disposition::keep);
    return 0;
}
