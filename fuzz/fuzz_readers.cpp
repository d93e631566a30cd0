// libFuzzer target for the record readers. The first byte of an input chooses
// the reads, the rest is the text of a file connected to a unit:
//   bit 0..2  number of items of each free-format read (0 to 7)
//   bit 3..5  item kinds: bit 3+k set makes item k (and every third after it) an integer
//   bit 6     start with a fixed-layout title read, (56A1) or, when a second line
//             exists, (56A1,/)
//   bit 7     start with a fixed-layout (A20) read
// A first line that holds one number in the form the C library reads is also
// converted directly and compared with strtof and strtod. Reads of real items
// only, from the start of the file, are made again with one run of as many
// reals, and once more as rows in one call, which must give the same
// statuses and values.
// The free-format reads return their status, so every failure comes back as a
// value and the input is read to its end. A fixed-layout read fails only at the
// end of the file, so it is made only when the lines it needs are there.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "records/formats/fixed_layout_read.h"
#include "records/formats/free_format_read.h"
#include "records/numbers/number_conversion.h"
#include "records/numbers/number_token.h"
#include "records/units/units.h"
#include "run/unit_reads.h"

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

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True for the tokens that the C library's strtof and strtod read the same way:
// [sign] digits [. digits] or [sign] . digits, then an optional e, E, d, D, q
// or Q with an optional sign and at least one digit. `c_text` receives the
// token with its exponent letter turned into an e.
bool c_library_form(std::string_view token, std::string& c_text) {
    std::size_t i = 0, digits = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    for (; i < token.size() && is_digit(token[i]); ++i) ++digits;
    if (i < token.size() && token[i] == '.')
        for (++i; i < token.size() && is_digit(token[i]); ++i) ++digits;
    if (digits == 0) return false;
    c_text.assign(token.substr(0, i));
    if (i == token.size()) return true;
    if (std::string_view("eEdDqQ").find(token[i]) == std::string_view::npos) return false;
    c_text += 'e';
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) c_text += token[i++];
    const std::size_t first_exponent_digit = i;
    for (; i < token.size() && is_digit(token[i]); ++i) c_text += token[i];
    return i == token.size() && i > first_exponent_digit;
}

// Compares the conversions of a token with those of the C library, which
// rounds correctly: once to float for a real item, once to double and then
// truncated for an integer item. True, with the float in `real`, when the
// line holds one such token whose float is finite.
bool check_conversions(std::string_view line, float& real) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    std::string c_text;
    if (line.size() > 100 || !c_library_form(line, c_text)) return false;
    if (check_number_token(line) != 0) fail("number token refused");

    float x = 0.0f;
    const int real_status = convert_real_token(line, x);
    errno = 0;
    const float expected = std::strtof(c_text.c_str(), nullptr);
    if (std::isinf(expected) ? real_status != 64 : real_status != 0 || std::memcmp(&x, &expected, sizeof x) != 0)
        fail("real conversion differs from strtof");
    real = expected;
    const bool finite = !std::isinf(expected);

    std::int32_t n = 0;
    const int int_status = convert_integer_token(line, n);
    const double d = std::strtod(c_text.c_str(), nullptr);
    const bool fits = d > -2147483649.0 && d < 2147483648.0;
    const bool plain = line.find_first_of(".eEdDqQ") == std::string_view::npos;
    // A plain integer goes by its exact digits; strtod may round a long one into the range.
    if (plain && line.size() > 15) return finite;
    if (fits ? int_status != 0 || n != static_cast<std::int32_t>(d) : int_status != 64)
        fail("integer conversion differs from strtod");
    return finite;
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
    // A first line of one such number among blanks and tabs is also the first
    // value of the first free-format read, which a real item takes through
    // the reader's own path; it must hold the same float. (A carriage return
    // other than the one before the line feed is part of the line, and no
    // number may hold it.)
    float first_real = 0.0f;
    const bool first_is_real = lines >= 1 && first_known && check_conversions(first, first_real) &&
                               first.find('\r') == std::string_view::npos;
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
    const bool compare_first = first_is_real && (control & 0xC0) == 0 && item_count > 0 && ((control >> 3) & 1) == 0;
    // Reads of real items only, from the start of the file, are made a second
    // time below with one run of as many reals, which must read exactly as
    // that many real items in a row: the same status and the same cells.
    bool all_real = (control & 0xC0) == 0 && item_count > 0;
    for (int k = 0; k < item_count; ++k) all_real = all_real && items[k].kind == InItem::real;
    struct ReadResult {
        int status;
        float cells[7];
    };
    std::vector<ReadResult> results;
    // Every read takes at least one line, so this ends with the end of the file.
    for (std::size_t reads = 0;; ++reads) {
        if (reads > text.size() + 1) fail("free-format reads do not reach the end of the file");
        const int status = read_free_format(unit, std::span<const InItem>(items, item_count), true);
        if (reads == 0 && compare_first && std::memcmp(&reals[0], &first_real, sizeof first_real) != 0)
            fail("a real item read differs from strtof");
        if (all_real) {
            results.push_back({status, {}});
            std::memcpy(results.back().cells, reals, sizeof reals);
        }
        if (status == -1) break;
        if (status != 0 && status != 59 && status != 64) fail("free-format read: unexpected status");
        for (int k = 0; k < item_count; ++k)
            if (!std::isfinite(reals[k])) fail("free-format read stored a value that is not finite");
    }
    close_unit(unit, Disposition::keep);

    if (all_real) {
        open_unit(unit, input_path, FileStatus::old_file);
        float run[7] = {};
        const InItem run_item[] = {real_run_place(run, item_count)};
        for (const ReadResult& expected : results) {
            const int status = read_free_format(unit, run_item, true);
            if (status != expected.status) fail("a run of reals ends otherwise than as many real items");
            if (std::memcmp(run, expected.cells, static_cast<std::size_t>(item_count) * sizeof(float)) != 0)
                fail("a run of reals reads other values than as many real items");
        }
        close_unit(unit, Disposition::keep);

        // And once more as rows, all in one call, with the second column
        // dropped: each cell starts with what the same read above found in
        // its variable, and the rows up to the first that fails must hold
        // what those reads left.
        const std::size_t row_count = results.size();
        std::vector<float> columns_cells(row_count * static_cast<std::size_t>(item_count));
        float* columns[7];
        for (int k = 0; k < item_count; ++k) {
            float* const column = columns_cells.data() + static_cast<std::size_t>(k) * row_count;
            for (std::size_t r = 0; r < row_count; ++r) column[r] = r == 0 ? 0.0f : results[r - 1].cells[k];
            columns[k] = k == 1 ? nullptr : column;
        }
        std::size_t failing = 0;
        while (failing < row_count && results[failing].status == 0) ++failing;
        open_unit(unit, input_path, FileStatus::old_file);
        std::int32_t rows = static_cast<std::int32_t>(row_count);
        const int status = read_real_rows(unit, std::span<float* const>(columns, item_count), rows, true);
        if (static_cast<std::size_t>(rows) != failing || status != (failing < row_count ? results[failing].status : 0))
            fail("rows end otherwise than one read per record");
        for (std::size_t r = 0; r <= failing && r < row_count; ++r)
            for (int k = 0; k < item_count; ++k)
                if (columns[k] != nullptr && std::memcmp(&columns[k][r], &results[r].cells[k], sizeof(float)) != 0)
                    fail("rows read other values than one read per record");
        close_unit(unit, Disposition::keep);
    }
    return 0;
}
