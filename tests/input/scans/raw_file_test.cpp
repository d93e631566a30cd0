#include "input/scans/raw_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan_fixtures.h"

namespace {

using scan_fixtures::Bytes;
using scan_fixtures::expect_scan;
using scan_fixtures::instrument_file;
using scan_fixtures::Range4;
using scan_fixtures::version_4;

struct Range {
    double start;
    double step;
    std::vector<float> values;
    std::string name = {};
};

// Version 1: "RAW ", then each range's 152-byte header and data; later ranges
// repeat "RAW " when `repeat_magic`.
std::string version_1(const std::vector<Range>& ranges, bool repeat_magic) {
    Bytes file;
    file.text(0, "RAW ");
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (i > 0 && repeat_magic) file.append("RAW ");
        Bytes header(152);
        header.u32(0, static_cast<std::uint32_t>(ranges[i].values.size()));
        header.f32(8, static_cast<float>(ranges[i].step));
        header.f32(20, static_cast<float>(ranges[i].start));
        header.text(36, ranges[i].name);
        header.u32(148, i + 1 < ranges.size() ? 1 : 0);
        header.floats(ranges[i].values);
        file.append(header.data);
    }
    return file.data;
}

// Version 2: a 256-byte header with the range count, each range a header of
// `header_size` bytes and its data.
std::string version_2(const std::vector<Range>& ranges, std::uint16_t header_size = 48) {
    Bytes file(256);
    file.text(0, "RAW2");
    file.u16(4, static_cast<std::uint16_t>(ranges.size()));
    for (const Range& range : ranges) {
        Bytes header(header_size);
        header.u16(0, header_size);
        header.u16(2, static_cast<std::uint16_t>(range.values.size()));
        header.f32(12, static_cast<float>(range.step));
        header.f32(16, static_cast<float>(range.start));
        header.floats(range.values);
        file.append(header.data);
    }
    return file.data;
}

// Version 3: a 712-byte header (range count, sample identifier), each range a
// 304-byte header, `supplement` bytes of supplementary header, and its data.
std::string version_3(const std::vector<Range>& ranges, const std::string& sample, std::uint32_t supplement = 0) {
    Bytes file(712);
    file.text(0, "RAW1.01");
    file.u32(12, static_cast<std::uint32_t>(ranges.size()));
    file.text(326, sample);
    for (const Range& range : ranges) {
        Bytes header(304 + supplement);
        header.u32(0, 304);
        header.u32(4, static_cast<std::uint32_t>(range.values.size()));
        header.f64(16, range.start);
        header.f64(176, range.step);
        header.u32(256, supplement);
        header.floats(range.values);
        file.append(header.data);
    }
    return file.data;
}

TEST(RawFile, RealFilesOfVersions3And4) {
    const ScanFile cu3au = read_raw_file(instrument_file("Cu3Au-1.raw"));
    ASSERT_EQ(cu3au.problem, ScanFileProblem::none) << cu3au.message;
    ASSERT_EQ(cu3au.scans.size(), 1u);
    expect_scan(cu3au.scans[0], {"Cu3Au-1", 3901, 22.0, 0.02, 100.0, {48, 24, 38}, 11});

    const ScanFile tio2 = read_raw_file(instrument_file("TiO2.raw"));
    ASSERT_EQ(tio2.problem, ScanFileProblem::none) << tio2.message;
    ASSERT_EQ(tio2.scans.size(), 1u);
    expect_scan(tio2.scans[0], {"TiO2", 1647, 10.0, 0.036477, 70.041142, {557, 602, 625}, 328});
}

TEST(RawFile, Version1RangesFollowOneAnotherWithOrWithoutTheMagicRepeated) {
    const std::vector<Range> ranges = {{10.0, 0.25, {1, 2, 3}, "first"}, {20.0, 0.5, {7, 8}, "second"}};
    for (bool repeat : {true, false}) {
        const ScanFile file = read_raw_file(version_1(ranges, repeat));
        ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
        ASSERT_EQ(file.scans.size(), 2u);
        expect_scan(file.scans[0], {"first", 3, 10.0, 0.25, 10.5, {1, 2, 3}, 3});
        expect_scan(file.scans[1], {"second", 2, 20.0, 0.5, 20.5, {7, 8}, 8});
    }
}

TEST(RawFile, Version2RangesWithHeadersOfTheirOwnLength) {
    for (std::uint16_t header : {48, 60}) {
        const ScanFile file = read_raw_file(version_2({{5.0, 0.125, {10, 20, 30}}, {30.0, 0.5, {1, 2}}}, header));
        ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
        ASSERT_EQ(file.scans.size(), 2u);
        expect_scan(file.scans[0], {"", 3, 5.0, 0.125, 5.25, {10, 20, 30}, 30});
        expect_scan(file.scans[1], {"", 2, 30.0, 0.5, 30.5, {1, 2}, 2});
    }
}

TEST(RawFile, Version3OfThreeRangesWithSupplementaryHeaders) {
    const std::vector<Range> ranges = {{10.0, 0.02, {1, 2}}, {20.0, 0.04, {3, 4, 5}}, {40.0, 0.1, {6}}};
    const ScanFile file = read_raw_file(version_3(ranges, "  three ranges  ", 40));
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 3u);
    expect_scan(file.scans[0], {"three ranges", 2, 10.0, 0.02, 10.02, {1, 2}, 2});
    expect_scan(file.scans[1], {"three ranges", 3, 20.0, 0.04, 20.08, {3, 4, 5}, 5});
    expect_scan(file.scans[2], {"three ranges", 1, 40.0, 0.1, 40.0, {6}, 6});
}

TEST(RawFile, Version4RangeAfterExtraSegmentsAndRefusedRangesNamed) {
    const ScanFile file = read_raw_file(version_4({{"Locked Coupled", 4, {5, 6, 7, 8}},
                                                   {"Rocking Curve", 4, {1, 2}},
                                                   {"Locked Coupled", 8, {1, 2, 3, 4}},
                                                   {"Detector Scan", 4, {9, 10}}}));
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 4u);
    expect_scan(file.scans[0], {"quartz", 4, 15.0, 0.025, 15.075, {5, 6, 7, 8}, 8});
    EXPECT_EQ(file.scans[1].refusal, "range 2: a \"Rocking Curve\" scan, not a 2-theta scan");
    EXPECT_EQ(file.scans[2].refusal, "range 3: its data are not one 4-byte value a step (8 bytes)");
    EXPECT_TRUE(file.scans[1].intensity.empty());
    expect_scan(file.scans[3], {"quartz", 2, 15.0, 0.025, 15.025, {9, 10}, 10});
}

TEST(RawFile, DamagedFilesAreRefusedWithAReason) {
    std::string count_too_large = version_3({{10.0, 0.02, {1, 2}}}, "s");
    Bytes spoil{count_too_large};
    spoil.u32(712 + 4, 0x40000000);  // steps far beyond the file
    std::string segment_too_long = version_4({{"Locked Coupled", 4, {5, 6}}});
    Bytes segment{segment_too_long};
    segment.u32(61 + 4, 0xFFFFFFF0);  // the first metadata segment's length
    std::string extra_too_long = version_4({{"Locked Coupled", 4, {5, 6}}});
    Bytes extra{extra_too_long};
    extra.u32(61 + 44 + 136 + 160 + 4, 40);  // an extra segment longer than what is left of them
    const std::string v1 = version_1({{10.0, 0.25, {1, 2, 3}}, {20.0, 0.5, {7, 8}}}, true);
    const std::string v2 = version_2({{5.0, 0.125, {10, 20, 30}}});
    const std::string v4 = version_4({{"Locked Coupled", 4, {5, 6}}});

    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"version 1 cut in its second range", v1.substr(0, v1.size() - 3), "range 2 holds more steps than the file has bytes"},
        {"version 1 cut in a header", v1.substr(0, 100), "range 1 is cut short"},
        {"version 2 cut in its header", v2.substr(0, 200), "the file header is cut short"},
        {"version 2 with no range", version_2({}), "no range"},
        {"version 3 whose count is larger than the file", spoil.data, "range 1 holds more steps than the file has bytes"},
        {"version 3 cut in its file header", count_too_large.substr(0, 500), "the file header is cut short"},
        {"version 4 with a segment longer than the file", segment.data, "a metadata segment of a wrong length"},
        {"version 4 with a bad extra header segment", extra.data, "range 1 has a header segment of a wrong length"},
        {"version 4 cut in its data", v4.substr(0, v4.size() - 1), "range 1 holds more steps than the file has bytes"},
        {"version 4 with bytes after its range", v4 + "junk", "range 2 is cut short"},
        {"version 4 with no range", v4.substr(0, 61 + 44), "the metadata end before any range"},
    };
    for (const auto& c : cases) {
        const ScanFile file = read_raw_file(c.bytes);
        EXPECT_EQ(file.problem, ScanFileProblem::damaged) << c.what;
        EXPECT_EQ(file.message, c.message) << c.what;
        EXPECT_TRUE(file.scans.empty()) << c.what;
    }
}

TEST(RawFile, OnlyTheFourMagicsAreRaw) {
    for (const char* magic : {"RAW ", "RAW2", "RAW1.01", "RAW4.00"}) EXPECT_TRUE(looks_like_raw(magic)) << magic;
    for (const char* other : {"", "RAW", "RAW1.02", "RAW4.01", "RAW3", "raw ", "XRAW "}) {
        EXPECT_FALSE(looks_like_raw(other)) << other;
        EXPECT_EQ(read_raw_file(other).problem, ScanFileProblem::wrong_kind) << other;
    }
}

}  // namespace
