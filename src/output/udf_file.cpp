// NAME.udf: keyword records describing the scan, "RawScan", the integer counts
// eight to a record, and a closing "/".
//
// The radiation records give the pattern's wavelengths where they are known:
//   Anode, Cu,/                 where they are an anode's (pattern/anodes.h)
//   LabdaAlpha1, 1.540598,/
//   LabdaAlpha2, 1.544426,/     a single wavelength: K-alpha1 again,
//   RatioAlpha21, 0.50000,/     with a ratio of 0 (0.5 for a pair whose ratio is not known)
// each value with five decimals, or more where it needs them to read back
// the same; a wavelength of no anode has no Anode record. Where none is
// known (the dialogue never knows one), they are Cu's as the dialogue has
// always written them.
#include <algorithm>
#include <charconv>
#include <string>

#include "output/header_record.h"
#include "output/layout_limits.h"
#include "output/point_groups.h"
#include "output/udf_file.h"
#include "pattern/anodes.h"
#include "records/formats/fixed_layout_write.h"

namespace {

// The fields of DataAngleRange (start and end angle) and of ScanStepSize.
constexpr HeaderField angle_field{9, 4}, step_field{9, 3};

// Records 1 to 20, one record per "/" item, in three parts: the sample, the
// radiation and the scan. The ",/" at the end of each keyword record is
// literal text, not a record end. The instrument, the tube settings, the
// step time and the date are fixed texts.
constexpr LayoutItem sample_layout[] = {
    text("SampleIdent,"), repeat(8, A(1)), text(",/"), end_record(),
    text("Title1,Powconv program ,/"), end_record(),
    text("Title2,"), repeat(8, A(1)), text(",/"), end_record(),
    text("DiffrType,PW3710,/"), end_record(),
    text("DiffrNumber,1,/"),
};

// The radiation where the pattern's wavelengths are not known.
constexpr LayoutItem fixed_radiation_layout[] = {
    text("Anode, Cu,/"), end_record(),
    text("LabdaAlpha1, 1.54060,/"), end_record(),
    text("LabdaAlpha2, 1.54439,/"), end_record(),
    text("RatioAlpha21, 0.50000,/"),
};

constexpr LayoutItem scan_layout[] = {
    text("DivergenceSlit,Fixed,1,/"), end_record(),
    text("ReceivingSlit,0.1,/"), end_record(),
    text("MonochromatorUsed,NO  ,/"), end_record(),
    text("GeneratorVoltage,  40,/"), end_record(),
    text("TubeCurrent,  20,/"), end_record(),
    text("FileDateTime,21-janv-2002 09:16:36,/"), end_record(),
    text("DataAngleRange,"), F(angle_field.width, angle_field.decimals), text(","),
    F(angle_field.width, angle_field.decimals), text(",/"), end_record(),
    text("ScanStepSize,"), F(step_field.width, step_field.decimals), text(",/"), end_record(),
    text("ScanType,STEP,/"), end_record(),
    text("ScanStepTime,    5.00,/"), end_record(),
    text("RawScan"),
};

// "Keyword, value,/": the value with at least five decimals, and more where
// it needs them to read back the same (a value too far from 1 for that, as
// no wavelength is, in its shortest form).
void put_radiation_record(RecordText& sink, std::string_view keyword, double value) {
    char text[128];
    char* const last = text + sizeof text - 2;
    char* out = std::copy(keyword.begin(), keyword.end(), text);
    *out++ = ',';
    *out++ = ' ';
    char* const number = out;
    std::to_chars_result put = std::to_chars(number, last, value, std::chars_format::fixed);
    if (put.ec == std::errc()) {
        const std::string_view written(number, static_cast<std::size_t>(put.ptr - number));
        const std::size_t point = written.find('.');
        if (point == std::string_view::npos || written.size() - point - 1 < 5)
            put = std::to_chars(number, last, value, std::chars_format::fixed, 5);
    }
    if (put.ec != std::errc()) put = std::to_chars(number, last, value);
    out = put.ptr;
    *out++ = ',';
    *out++ = '/';
    append_record(sink, std::string_view(text, static_cast<std::size_t>(out - text)), true);
}

void put_radiation(RecordText& sink, const Wavelengths& lambda) {
    if (const AnodeWavelengths* anode = anode_of(lambda))
        append_record(sink, "Anode, " + std::string(anode->symbol) + ",/", true);
    put_radiation_record(sink, "LabdaAlpha1", lambda.alpha1);
    put_radiation_record(sink, "LabdaAlpha2", lambda.alpha2.value_or(lambda.alpha1));
    put_radiation_record(sink, "RatioAlpha21", lambda.alpha2 ? lambda.ratio.value_or(anode_alpha2_ratio) : 0.0);
}

// Eight counts with a comma between neighbours and none after the last.
constexpr LayoutItem count_layout[] = {
    I(8), text(","), I(8), text(","), I(8), text(","), I(8), text(","),
    I(8), text(","), I(8), text(","), I(8), text(","), I(8),
};

constexpr LayoutItem closing_layout[] = {text("/")};

}  // namespace

std::optional<LayoutProblem> udf_cannot_hold(const PatternPoints& pattern, const ValueRange& range) {
    if (std::optional<LayoutProblem> why = header_too_narrow(pattern, angle_field, step_field, angle_field))
        return why;
    if (std::optional<LayoutProblem> why = grid_too_fine(pattern, 4)) return why;
    return counts_too_wide(pattern, range, 8);
}

void write_udf_file(const PatternPoints& pattern, RecordText& sink) {
    // Records 1 and 3 both take the title's first eight bytes (whole
    // characters only), blanks included.
    char title[8];
    title_cells(pattern.title, title, sizeof title);
    OutItem sample_items[8 + 8];
    for (int k = 0; k < 8; ++k) {
        sample_items[k] = char_item({&title[k], 1});
        sample_items[8 + k] = char_item({&title[k], 1});
    }
    write_fixed_layout(sink, sample_layout, sample_items);
    if (pattern.wavelengths != nullptr) put_radiation(sink, *pattern.wavelengths);
    else write_fixed_layout(sink, fixed_radiation_layout);
    const OutItem scan_items[] = {real_item(pattern.start_angle), real_item(pattern.end_angle),
                                  real_item(pattern.step)};
    write_fixed_layout(sink, scan_layout, scan_items);

    write_count_records(sink, count_layout, pattern);
    write_fixed_layout(sink, closing_layout);
}
