// Reading a file of the dialogue's kinds. Each kind has one reader, written
// over a target: the dialogue's record of fixed size, or a pattern value
// that grows as the points come. Neither target ever clears a cell: a value
// the file leaves out keeps what its cell held.
#include "input/dialogue_kind_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "records/errors/runtime_errors.h"
#include "records/formats/free_format_read.h"
#include "records/formats/items.h"
#include "records/lines/memory_lines.h"

namespace {

// The dialogue's record: 56 title cells, blank-filled, and arrays of a fixed
// size that always have room up to the limit.
struct RecordTarget {
    PatternRecord& values;
    std::span<float, point_limit> angle_cells;
    static constexpr std::int64_t limit = point_limit;

    void set_title(std::string_view line) {
        const std::size_t length = std::min(line.size(), sizeof values.title);
        std::memcpy(values.title, line.data(), length);
        std::memset(values.title + length, ' ', sizeof values.title - length);
    }
    void make_room(std::int64_t) {}
    void make_angle_room(std::int64_t) {}
    float* intensity() { return values.intensity; }
    float* angles() { return angle_cells.data(); }
};

// A pattern value: the title as the line gives it (at most 56 characters),
// arrays grown with zeros as the points come.
struct PatternTarget {
    Pattern& values;
    std::int64_t limit;
    std::vector<float> angle_cells;

    void set_title(std::string_view line) { values.title.assign(line.substr(0, 56)); }
    void make_room(std::int64_t cells) {
        if (values.intensity.size() < static_cast<std::size_t>(cells)) values.intensity.resize(static_cast<std::size_t>(cells));
    }
    void make_angle_room(std::int64_t cells) {
        if (angle_cells.size() < static_cast<std::size_t>(cells)) angle_cells.resize(static_cast<std::size_t>(cells));
    }
    float* intensity() { return values.intensity.data(); }
    float* angles() { return angle_cells.data(); }
};

int status_error(int status) { return status == -1 ? error_end_of_file : status; }

template <typename Target>
bool read_title(LineSource& lines, Target& target) {
    std::string_view line;
    if (!lines.next(line)) return false;
    target.set_title(line);
    return true;
}

// Title, a line passed over, then angle, value not used, value not used,
// intensity per data record, until the first record that cannot be read
// completely: the end of the file and a value that is not a number both end
// the data without a message, with the cells of that record filled as far as
// the read came. The records are read in rounds of growing size, each round
// no further than the limit, as one read of them all would; when the cells
// are full, one more complete record is too many points.
template <typename Target>
DialogueKindRead read_daresbury(LineSource& lines, Target& target) {
    if (!read_title(lines, target)) return {error_end_of_file, "the title line"};
    std::string_view skipped;
    if (!lines.next(skipped)) return {error_end_of_file, "the line after the title"};

    std::int64_t n = 0;
    for (std::int64_t round = 4096;; round = std::min<std::int64_t>(round * 2, 1 << 22)) {
        std::int32_t rows = static_cast<std::int32_t>(std::min(round, target.limit - n));
        if (rows == 0) {
            float extra[4];
            float* const probe[] = {&extra[0], &extra[1], &extra[2], &extra[3]};
            std::int32_t one = 1;
            if (read_real_rows(lines, probe, one) == 0 && one == 1) return {error_point_limit, "the data records"};
            break;
        }
        target.make_room(n + rows);
        target.make_angle_room(n + rows);
        float* const columns[] = {target.angles() + n, nullptr, nullptr, target.intensity() + n};
        const int status = read_real_rows(lines, columns, rows);
        n += rows;
        if (status != 0) break;
    }
    auto& values = target.values;
    values.n = static_cast<std::int32_t>(n);
    // The angles come from the records. A file with a single record has no
    // step (0.0); a file with none has no angles at all (all 0.0).
    const float* const angles = target.angles();
    if (n >= 2) {
        values.start_angle = angles[0];
        values.step = static_cast<float>(static_cast<double>(angles[1]) - static_cast<double>(angles[0]));
        values.end_angle = angles[n - 1];
    } else if (n == 1) {
        values.start_angle = values.end_angle = angles[0];
        values.step = 0.0f;
    } else {
        values.start_angle = values.step = values.end_angle = 0.0f;
    }
    return {};
}

// Title, N, start angle and step, each number on a line of its own; the end
// angle from them. A file that declares more points than the limit is
// refused before any is stored.
template <typename Target>
DialogueKindRead read_header(LineSource& lines, Target& target) {
    auto& values = target.values;
    if (!read_title(lines, target)) return {error_end_of_file, "the title line"};
    const InItem count[] = {int_place(values.n)};
    if (int status = read_free_format(lines, count)) return {status_error(status), "the point count"};
    if (values.n > target.limit) return {error_point_limit, "the point count"};
    const InItem start[] = {real_place(values.start_angle)};
    if (int status = read_free_format(lines, start)) return {status_error(status), "the start angle"};
    const InItem step[] = {real_place(values.step)};
    if (int status = read_free_format(lines, step)) return {status_error(status), "the step"};
    // End angle = start + (N-1) steps, added one step at a time in double and
    // rounded once. With N of 0 or less it keeps the value it had.
    if (values.n >= 1) values.end_angle = end_angle_of(values.start_angle, values.step, values.n);
    target.make_room(std::max(values.n, 0));
    return {};
}

// All N intensities in one read, as many to a line as the file has them;
// whatever follows the N-th is never looked at.
template <typename Target>
DialogueKindRead read_siemens(LineSource& lines, Target& target) {
    if (DialogueKindRead header = read_header(lines, target); header.error != 0) return header;
    const InItem intensities[] = {real_run_place(target.intensity(), target.values.n)};
    if (int status = read_free_format(lines, intensities)) return {status_error(status), "the intensities"};
    return {};
}

// One record per point: the angle dropped (the header's angles count), the intensity kept.
template <typename Target>
DialogueKindRead read_xy(LineSource& lines, Target& target) {
    if (DialogueKindRead header = read_header(lines, target); header.error != 0) return header;
    float* const columns[] = {nullptr, target.intensity()};
    std::int32_t n = target.values.n;
    if (int status = read_real_rows(lines, columns, n)) return {status_error(status), "the data records"};
    return {};
}

template <typename Target>
DialogueKindRead read_kind(LineSource& lines, std::int32_t kind, Target& target) {
    return kind <= 1 ? read_daresbury(lines, target) : kind == 3 ? read_xy(lines, target) : read_siemens(lines, target);
}

}  // namespace

DialogueKindRead read_dialogue_kind(LineSource& lines, std::int32_t kind, PatternRecord& record,
                                    std::span<float, point_limit> angles) {
    RecordTarget target{record, angles};
    return read_kind(lines, kind, target);
}

DialogueKindRead read_dialogue_kind(LineSource& lines, std::int32_t kind, std::int64_t limit,
                                    Pattern& pattern) {
    PatternTarget target{pattern, limit, {}};
    const DialogueKindRead read = read_kind(lines, kind, target);
    if (read.error != 0) return read;
    make_room(pattern, static_cast<std::size_t>(std::max(pattern.n, 0)));
    for (std::int32_t i = 0; i < pattern.n; ++i) pattern.count[i] = count_from(pattern.intensity[i]);
    return read;
}

DialogueKindRead read_dialogue_kind(std::string_view bytes, std::int32_t kind, std::int64_t limit,
                                    Pattern& pattern) {
    MemoryLines lines{bytes};
    return read_dialogue_kind(lines, kind, limit, pattern);
}
