// NAME.gsa: a GSAS raw file of one CONST bank in the ESD layout. After the
// title (and the line naming the instrument parameter file, where one is
// written beside):
//   BANK 1 N NREC CONST start step 0 0 ESD
// start and step in centidegrees, then the points five to a record, each an
// intensity and its error in eight columns apiece. A value is written with
// the fewest decimals that read back to the same single value where seven
// columns hold them (one blank stays before it), else with as many as fit.
#include <charconv>
#include <cmath>
#include <string>

#include "output/gsas_records.h"
#include "output/writers.h"

namespace {

constexpr int pairs_per_record = 5;
constexpr int field_width = 8;

// The value in a field of eight columns, right-aligned; false when even
// without decimals it takes more than seven.
bool esd_field(float value, char* field) {
    if (!std::isfinite(value)) return false;
    char text[64], best[64];
    std::size_t best_size = 0;
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const std::to_chars_result put =
            std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, decimals);
        const std::size_t size = static_cast<std::size_t>(put.ptr - text);
        if (size > field_width - 1) break;
        std::copy(text, put.ptr, best);
        best_size = size;
        float read = 0.0f;
        std::from_chars(text, put.ptr, read);
        if (read == value) break;
    }
    if (best_size == 0) return false;
    for (std::size_t k = 0; k < field_width; ++k)
        field[k] = k < field_width - best_size ? ' ' : best[k - (field_width - best_size)];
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

void write_gsas_file(const PatternPoints& pattern, RecordSink sink) {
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
