// A pattern record to write from, and the bytes a writer puts on its unit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pattern/pattern_record.h"

/// Every test starts from a record whose cells hold a stale value far beyond
/// any point count, so that a writer reading past N shows in its output.
class OutputFile : public ::testing::Test {
protected:
    static constexpr float stale_intensity = 777.0f;
    static constexpr int stale_count = 777;

    void SetUp() override;

    /// Start 10.0, step 0.02, end 79.98 and the title "QUARTZ SAMPLE".
    void set_quartz_header();
    /// Sets the title cells from `text`, blank after its end.
    void set_title(std::string_view text);
    /// N points with intensity and count k at point k (1 .. n).
    void set_ascending_points(int n);

    /// Connects `unit` to a new file, runs the writer, closes the unit and returns the file's bytes.
    std::string capture(int unit, void (*write)(const PatternRecord&));

    PatternRecord& record;

public:
    OutputFile();
};

/// The header record of set_quartz_header(), with its line end.
inline const std::string quartz_header =
    "  10.000   0.020  79.980 QUARTZ SAMPLE                                           \r\n";
