// NAME.gsa: a GSAS raw file of one CONST bank in the ESD layout. After the
// title (and the line naming the instrument parameter file, where one is
// written beside):
//   BANK 1 N NREC CONST start step 0 0 ESD
// start and step in centidegrees, then the points five to a record, each an
// intensity and its error in eight columns apiece, read by their columns:
// a value fills its field where it needs all eight, so that neighbours may
// touch ("      486.928203" is 48 and 6.928203). A value is written with the
// fewest decimals that read back to the same single value where the field
// holds them, else with as many as fit, a value between -1 and 1 without
// the 0 before its point (".0014142").
#include <charconv>
#include <cmath>
#include <string>

#include "output/gsas_file.h"
#include "output/gsas_records.h"

namespace {

constexpr int pairs_per_record = 5;
constexpr int field_width = 8;

// The value in a field of eight columns, right-aligned: with the fewest
// decimals that read back to the same single value where they fit, else as
// many as fit; a value between -1 and 1 without the 0 before its point
// (".0014142", not "0.00141"), since GSAS and GSAS-II read each field by its
// columns. False when even without decimals it takes more than eight.
bool esd_field(float value, char* field) {
    if (!std::isfinite(value)) return false;
    char text[64], best[field_width];
    std::size_t best_size = 0;
    double best_miss = 0.0;
    for (int decimals = 0; decimals < field_width; ++decimals) {
        const std::to_chars_result put =
            std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, decimals);
        char* digits = text;
        // "0.5" as ".5", "-0.5" as "-.5".
        if (decimals > 0 && text[digits[0] == '-' ? 1 : 0] == '0') {
            if (text[0] == '-') text[1] = '-';
            ++digits;
        }
        const std::size_t size = static_cast<std::size_t>(put.ptr - digits);
        if (size > static_cast<std::size_t>(field_width)) break;
        float read = 0.0f;
        std::from_chars(digits, put.ptr, read);
        const double miss = std::fabs(static_cast<double>(read) - static_cast<double>(value));
        // More decimals only where they come nearer the value.
        if (best_size == 0 || miss < best_miss) {
            std::copy(digits, put.ptr, best);
            best_size = size;
            best_miss = miss;
        }
        if (miss == 0.0) break;
    }
    if (best_size == 0) return false;
    const std::size_t width = field_width, blanks = width - best_size;
    for (std::size_t k = 0; k < width; ++k) field[k] = k < blanks ? ' ' : best[k - blanks];
    return true;
}

}  // namespace

std::optional<LayoutProblem> gsas_cannot_hold(const PatternPoints& pattern, const ValueRange&) {
    if (std::optional<LayoutProblem> why = values_not_finite(pattern)) return why;
    char field[field_width];
    const int n = pattern.points();
    for (int i = 0; i < n; ++i) {
        const float values[2] = {pattern.intensity[static_cast<std::size_t>(i)], pattern.error_of(i)};
        for (int k = 0; k < 2; ++k)
            if (!esd_field(values[k], field)) {
                char text[32];
                std::to_chars_result put = std::to_chars(text, text + sizeof text, values[k]);
                return LayoutProblem{std::string(k == 0 ? "intensity " : "error ") + std::to_string(i + 1) + ", " +
                                     std::string(text, put.ptr) + ", does not fit a field of 8 columns"};
            }
    }
    return std::nullopt;
}

void write_gsas_file(const PatternPoints& pattern, RecordText& sink) {
    const int n = pattern.points();
    const std::int64_t records = (static_cast<std::int64_t>(n) + pairs_per_record - 1) / pairs_per_record;
    put_gsas_preamble(pattern, sink);
    put_gsas_record(sink, gsas_bank_line(pattern, records, "CONST", "ESD"));
    char record[pairs_per_record * 2 * field_width];
    for (int first = 0; first < n; first += pairs_per_record) {
        int used = 0;
        for (int i = first; i < n && i < first + pairs_per_record; ++i) {
            // A value that does not fit is never written: the layout is left out.
            if (!esd_field(pattern.intensity[static_cast<std::size_t>(i)], record + used)) return;
            if (!esd_field(pattern.error_of(i), record + used + field_width)) return;
            used += 2 * field_width;
        }
        put_gsas_record(sink, std::string_view(record, static_cast<std::size_t>(used)));
    }
}
