// Reading one pattern from NAME.dat in the Daresbury, Siemens or XY kind.
//
// Every value goes straight into its cell of the pattern record; a value that
// a read leaves alone (a null value, or everything after a slash) keeps what
// the cell held before.
#include "input/read_pattern.h"

#include <span>

#include "records/units/failure_report.h"
#include "records/formats/fixed_layout_read.h"
#include "records/formats/free_format_read.h"
#include "records/formats/items.h"
#include "records/formats/layout.h"
#include "records/unit_table/unit_table.h"
#include "records/units/units.h"

float daresbury_angles[point_limit];

namespace {

// The title line; the Daresbury layout also passes over the line after it.
constexpr LayoutItem title_layout[] = {repeat(56, A(1))};
constexpr LayoutItem title_and_skip_layout[] = {repeat(56, A(1)), end_record()};

void read_title(PatternRecord& record, Layout layout) {
    TextItem cells[56];
    for (int k = 0; k < 56; ++k) cells[k] = {&record.title[k], 1};
    read_fixed_layout(input_unit, layout, cells);
}

// Title, angle, value not used, value not used, intensity per data record,
// until the first record that cannot be read completely: the end of the file
// and a value that is not a number both end the data without a message. The
// angles and intensities go straight into their tables; the read leaves the
// cells of the record that ended the data as far as it came.
void read_daresbury(PatternRecord& record) {
    read_title(record, title_and_skip_layout);

    float* const columns[] = {daresbury_angles, nullptr, nullptr, record.intensity};
    std::int32_t n = point_limit;
    if (read_real_rows(input_unit, columns, n, true) == 0) {
        // Every cell is filled: one complete record more than the arrays hold
        // ends the run.
        float extra[4] = {};
        const InItem items[] = {real_run_place(extra, 4)};
        if (read_free_format(input_unit, items, true) == 0) report_unit_failure(error_point_limit, input_unit);
    }
    record.n = n;

    // The angles come from the table. A file with a single record has no step
    // (0.0); a file with none has no angles at all (all 0.0). Cells this file
    // did not fill completely are never used.
    if (n >= 2) {
        record.start_angle = daresbury_angles[0];
        record.step = static_cast<float>(static_cast<double>(daresbury_angles[1]) -
                                         static_cast<double>(daresbury_angles[0]));
        record.end_angle = daresbury_angles[n - 1];
    } else if (n == 1) {
        record.start_angle = daresbury_angles[0];
        record.step = 0.0f;
        record.end_angle = daresbury_angles[0];
    } else {
        record.start_angle = 0.0f;
        record.step = 0.0f;
        record.end_angle = 0.0f;
    }
}

// Title, N, start angle and step, each number on a line of its own. A file that
// declares more points than the arrays hold ends the run before any is stored.
void read_header(PatternRecord& record) {
    read_title(record, title_layout);
    const InItem count[] = {int_place(record.n)};
    read_free_format(input_unit, count);
    if (record.n > point_limit) report_unit_failure(error_point_limit, input_unit);
    const InItem start[] = {real_place(record.start_angle)};
    read_free_format(input_unit, start);
    const InItem step[] = {real_place(record.step)};
    read_free_format(input_unit, step);

    // End angle = start + (N-1) steps, added one step at a time in double and
    // rounded once, so it does not drift as a single-precision sum would. With
    // N of 0 or less it keeps the value it had.
    if (record.n >= 1) record.end_angle = end_angle_of(record.start_angle, record.step, record.n);
}

// All N intensities in one read, as many to a line as the file has them;
// whatever follows the N-th is never looked at.
void read_siemens(PatternRecord& record) {
    read_header(record);
    const InItem intensities[] = {real_run_place(record.intensity, record.n)};
    read_free_format(input_unit, intensities);
}

// One read per data record: the angle is dropped (the header's angles count),
// the intensity kept.
void read_xy(PatternRecord& record) {
    read_header(record);
    float* const columns[] = {nullptr, record.intensity};
    std::int32_t n = record.n;
    read_real_rows(input_unit, columns, n);
}

}  // namespace

void read_pattern(PatternRecord& record, std::int32_t kind) {
    if (kind <= 1) read_daresbury(record);
    else if (kind == 3) read_xy(record);
    else read_siemens(record);
    close_unit(input_unit, Disposition::keep);
}
