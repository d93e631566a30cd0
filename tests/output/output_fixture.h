// A pattern to write from, and the bytes a writer makes of it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "output/output_formats.h"
#include "pattern/pattern.h"
#include "pattern/pattern_record.h"

/// The bytes the writer adds to a new text for the points; a text left
/// faulty fails the test.
std::string written_bytes(void (*write)(const PatternPoints&, RecordText&), const PatternPoints& points);

/// Every test starts from a pattern whose arrays have room for point_limit
/// points, all holding a stale value far beyond any point count, so that a
/// writer reading past N shows in its output.
class OutputFile : public ::testing::Test {
protected:
    static constexpr float stale_intensity = 777.0f;
    static constexpr int stale_count = 777;

    void SetUp() override;

    /// Start 10.0, step 0.02, end 79.98 and the title "QUARTZ SAMPLE".
    void set_quartz_header();
    /// N points with intensity and count k at point k (1 .. n).
    void set_ascending_points(int n);

    /// The bytes the writer puts out for the pattern.
    std::string capture(void (*write)(const PatternPoints&, RecordText&)) const;

    Pattern pattern;
};

/// The header record of set_quartz_header(), with its line end.
inline const std::string quartz_header =
    "  10.000   0.020  79.980 QUARTZ SAMPLE                                           \r\n";
