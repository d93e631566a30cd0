// NAME.fxye: a GSAS raw file of one bank in the FXYE layout, for grids
// finer than the eight-column fields of ESD show, and values wider than
// they hold. After the title (and the line naming the instrument parameter
// file, where one is written beside):
//   BANK 1 N N CONS start step 0 0 FXYE
// then one record a point: its angle in centidegrees, exact to a thousandth
// of the step, its intensity and its error, each after a blank; the values
// in the shortest form that reads back to the same single value.
#include <charconv>
#include <cmath>
#include <string>

#include "output/fxye_file.h"
#include "output/gsas_records.h"

namespace {

// The fewest decimals that make an angle in centidegrees exact to a
// thousandth of the step, at most 17.
int centidegree_decimals(float step) {
    const double limit = std::fabs(static_cast<double>(step)) * 100.0 * 1e-3 * (1.0 + 1e-6);
    int decimals = 0;
    for (double unit = 1.0; decimals < 17 && unit > limit; unit /= 10.0) ++decimals;
    return decimals;
}

}  // namespace

std::optional<LayoutProblem> fxye_cannot_hold(const PatternPoints& pattern, const ValueRange&) {
    return values_not_finite(pattern);
}

void write_fxye_file(const PatternPoints& pattern, RecordText& sink) {
    const int n = pattern.points();
    put_gsas_preamble(pattern, sink);
    put_gsas_record(sink, gsas_bank_line(pattern, n, "CONS", "FXYE"));
    const int decimals = centidegree_decimals(pattern.step);
    const double start = pattern.start_angle, step = pattern.step;
    char record[128];
    char* const end = record + sizeof record;
    for (int i = 0; i < n; ++i) {
        const double angle = (i == 0 ? start : start + static_cast<double>(i) * step) * 100.0;
        char* out = record;
        *out++ = ' ';
        out = std::to_chars(out, end, angle, std::chars_format::fixed, decimals).ptr;
        *out++ = ' ';
        out = std::to_chars(out, end, pattern.intensity[static_cast<std::size_t>(i)]).ptr;
        *out++ = ' ';
        out = std::to_chars(out, end, pattern.error_of(i)).ptr;
        put_gsas_record(sink, std::string_view(record, static_cast<std::size_t>(out - record)));
    }
}
