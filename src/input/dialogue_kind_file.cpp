// Reading a file of the dialogue's kinds from memory. The layouts are those
// read_pattern reads from unit 21; the reads are the same free-format reads,
// given the lines of the file instead of a unit.
#include "input/dialogue_kind_file.h"

#include <algorithm>

#include "records/errors/runtime_errors.h"
#include "records/formats/free_format_read.h"
#include "records/formats/items.h"

namespace {

// The title: the first 56 characters of the first line, as the dialogue's
// 56 character cells take them.
bool read_title(MemoryLines& lines, Pattern& pattern) {
    std::string_view line;
    if (!lines.next(line)) return false;
    pattern.title.assign(line.substr(0, 56));
    return true;
}

int status_error(int status) { return status == -1 ? error_end_of_file : status; }

// Title, angle, value not used, value not used, intensity per data record,
// until the first record that cannot be read completely. The records are
// read in rounds of growing size into the pattern's arrays; a round that
// reads all it asked for goes on with the next, as one read would.
DialogueKindRead read_daresbury(MemoryLines& lines, std::int64_t point_limit, Pattern& pattern) {
    if (!read_title(lines, pattern)) return {error_end_of_file, "the title line"};
    std::string_view skipped;
    if (!lines.next(skipped)) return {error_end_of_file, "the line after the title"};

    std::vector<float> angles;
    std::int64_t n = 0;
    for (std::int64_t round = 4096;; round = std::min<std::int64_t>(round * 2, 1 << 22)) {
        const std::int64_t room = n + round;
        angles.resize(static_cast<std::size_t>(room));
        pattern.intensity.resize(static_cast<std::size_t>(room));
        float* const columns[] = {angles.data() + n, nullptr, nullptr, pattern.intensity.data() + n};
        std::int32_t rows = static_cast<std::int32_t>(round);
        const int status = read_real_rows(lines, columns, rows);
        n += rows;
        if (n > point_limit) return {error_point_limit, "the data records"};
        if (status != 0) break;
    }
    pattern.n = static_cast<std::int32_t>(n);
    // A file with a single record has no step (0.0); a file with none has no
    // angles at all (all 0.0).
    if (n >= 2) {
        pattern.start_angle = angles[0];
        pattern.step = static_cast<float>(static_cast<double>(angles[1]) - static_cast<double>(angles[0]));
        pattern.end_angle = angles[static_cast<std::size_t>(n - 1)];
    } else if (n == 1) {
        pattern.start_angle = pattern.end_angle = angles[0];
    }
    return {};
}

// Title, N, start angle and step, each number on a line of its own; the end
// angle from them.
DialogueKindRead read_header(MemoryLines& lines, std::int64_t point_limit, Pattern& pattern) {
    if (!read_title(lines, pattern)) return {error_end_of_file, "the title line"};
    const InItem count[] = {int_place(pattern.n)};
    if (int status = read_free_format(lines, count)) return {status_error(status), "the point count"};
    if (pattern.n > point_limit) return {error_point_limit, "the point count"};
    const InItem start[] = {real_place(pattern.start_angle)};
    if (int status = read_free_format(lines, start)) return {status_error(status), "the start angle"};
    const InItem step[] = {real_place(pattern.step)};
    if (int status = read_free_format(lines, step)) return {status_error(status), "the step"};
    if (pattern.n >= 1) pattern.end_angle = end_angle_of(pattern.start_angle, pattern.step, pattern.n);
    pattern.intensity.assign(static_cast<std::size_t>(std::max(pattern.n, 0)), 0.0f);
    return {};
}

// All N intensities in one read, as many to a line as the file has them.
DialogueKindRead read_siemens(MemoryLines& lines, std::int64_t point_limit, Pattern& pattern) {
    if (DialogueKindRead header = read_header(lines, point_limit, pattern); header.error != 0) return header;
    const InItem intensities[] = {real_run_place(pattern.intensity.data(), pattern.n)};
    if (int status = read_free_format(lines, intensities)) return {status_error(status), "the intensities"};
    return {};
}

// One record per point: the angle dropped (the header's angles count), the intensity kept.
DialogueKindRead read_xy(MemoryLines& lines, std::int64_t point_limit, Pattern& pattern) {
    if (DialogueKindRead header = read_header(lines, point_limit, pattern); header.error != 0) return header;
    float* const columns[] = {nullptr, pattern.intensity.data()};
    std::int32_t n = pattern.n;
    if (int status = read_real_rows(lines, columns, n)) return {status_error(status), "the data records"};
    return {};
}

}  // namespace

DialogueKindRead read_dialogue_kind(std::string_view bytes, std::int32_t kind, std::int64_t point_limit,
                                    Pattern& pattern) {
    MemoryLines lines{bytes};
    const DialogueKindRead read = kind <= 1   ? read_daresbury(lines, point_limit, pattern)
                                  : kind == 3 ? read_xy(lines, point_limit, pattern)
                                              : read_siemens(lines, point_limit, pattern);
    if (read.error != 0) return read;
    make_room(pattern, static_cast<std::size_t>(std::max(pattern.n, 0)));
    for (std::int32_t i = 0; i < pattern.n; ++i) pattern.count[i] = count_from(pattern.intensity[i]);
    return read;
}
