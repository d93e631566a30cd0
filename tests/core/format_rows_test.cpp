// Every row of the format table keeps the promises of its flags, checked by
// what its writer does rather than by reading the row: a row that shows the
// errors changes with them, one that needs the wavelength is refused
// without one, one that follows the axis changes its first column under d,
// one of an even grid refuses d, and one with a limit on what it holds
// refuses a pattern beyond it. A new writer whose row promises more than it
// does, or less, fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/scan_writing.h"
#include "input/scans/scan_refusal.h"

namespace {

// Twelve points from 10 degrees by 0.02, counts that need no wide field,
// errors of their own, and Cu K-alpha1.
ScanData sample_scan() {
    ScanData scan;
    Pattern& pattern = scan.pattern;
    pattern.title = "rows";
    pattern.start_angle = 10.0f;
    pattern.step = 0.02f;
    pattern.n = 12;
    pattern.end_angle = end_angle_of(pattern.start_angle, pattern.step, pattern.n);
    for (int i = 0; i < pattern.n; ++i) {
        const float value = 100.0f + 7.0f * static_cast<float>(i);
        pattern.intensity.push_back(value);
        pattern.count.push_back(count_from(value));
        pattern.error.push_back(std::sqrt(value));
    }
    pattern.wavelengths = stored_wavelengths(1.5406);
    scan.error_column = true;
    scan.source = "rows.xy";
    scan.where = "rows.xy: ";
    return scan;
}

std::string written(const ScanData& scan, const OutputFormatInfo& row, Axis axis, std::uint32_t* status = nullptr) {
    std::string bytes;
    const std::optional<Failure> failure = write_scan_bytes(scan, {&row, axis, {}}, bytes);
    if (status != nullptr) *status = failure ? failure->status : 0;
    EXPECT_TRUE(status != nullptr || !failure) << row.word << ": " << (failure ? failure->message : "");
    return bytes;
}

constexpr auto cannot_hold = static_cast<std::uint32_t>(ScanRefusal::layout_cannot_hold);
constexpr auto no_wavelength = static_cast<std::uint32_t>(ScanRefusal::no_wavelength);

TEST(FormatRows, ShowTheErrorsWhenTheyPromiseTo) {
    for (const OutputFormatInfo* each : output_formats) {
        const OutputFormatInfo& row = *each;
        ScanData other = sample_scan();
        for (float& error : other.pattern.error) error *= 3.0f;
        EXPECT_EQ(written(sample_scan(), row, Axis::two_theta) != written(other, row, Axis::two_theta), row.needs_errors)
            << row.word;
    }
}

TEST(FormatRows, NeedTheWavelengthWhenTheyPromiseTo) {
    for (const OutputFormatInfo* each : output_formats) {
        const OutputFormatInfo& row = *each;
        ScanData scan = sample_scan();
        scan.pattern.wavelengths.reset();
        std::uint32_t status = 0;
        written(scan, row, Axis::two_theta, &status);
        EXPECT_EQ(status, row.needs_wavelength ? no_wavelength : 0u) << row.word;
    }
}

TEST(FormatRows, FollowTheAxisAsTheyPromise) {
    for (const OutputFormatInfo* each : output_formats) {
        const OutputFormatInfo& row = *each;
        const std::string two_theta = written(sample_scan(), row, Axis::two_theta);
        std::uint32_t status = 0;
        const std::string d = written(sample_scan(), row, Axis::d, &status);
        switch (row.axis) {
            case AxisUse::follows:
                EXPECT_EQ(status, 0u) << row.word;
                EXPECT_NE(d, two_theta) << row.word;
                break;
            case AxisUse::two_theta_grid: EXPECT_NE(status, 0u) << row.word; break;
            case AxisUse::none:
                EXPECT_EQ(status, 0u) << row.word;
                EXPECT_EQ(d, two_theta) << row.word;
                break;
        }
    }
}

TEST(FormatRows, RefuseWhatTheirLayoutCannotHoldAndOnlyThat) {
    // Three patterns that some layout cannot hold: a value that is not a
    // number, one far wider than a field, and a step finer than a header prints.
    ScanData not_a_number = sample_scan();
    not_a_number.pattern.intensity[3] = std::numeric_limits<float>::quiet_NaN();
    ScanData wide = sample_scan();
    wide.pattern.intensity[3] = 1e30f;
    wide.pattern.count[3] = count_from(1e30f);
    ScanData fine = sample_scan();
    fine.pattern.step = 1e-5f;
    fine.pattern.end_angle = end_angle_of(fine.pattern.start_angle, fine.pattern.step, fine.pattern.n);
    for (const OutputFormatInfo* each : output_formats) {
        const OutputFormatInfo& row = *each;
        bool refused = false;
        for (const ScanData* scan : {&not_a_number, &wide, &fine}) {
            std::uint32_t status = 0;
            written(*scan, row, Axis::two_theta, &status);
            EXPECT_TRUE(status == 0 || status == cannot_hold) << row.word << ": status " << status;
            refused = refused || status == cannot_hold;
        }
        EXPECT_EQ(refused, row.cannot_hold != nullptr) << row.word;
    }
}

TEST(FormatRows, WordsAndExtensionsAreEachOnesOwn) {
    for (const OutputFormatInfo* each : output_formats) {
        const OutputFormatInfo& row = *each;
        EXPECT_EQ(find_format(row.word), &row);
        for (const OutputFormatInfo* other : output_formats) {
            if (other != &row) {
                EXPECT_NE(other->extension, row.extension) << row.word << " " << other->word;
            }
        }
    }
}

}  // namespace
