// Test fixtures for the instrument readers: the real instrument files read
// (read-only) from tests/data/instruments and instruments-2, and small files built as bytes:
// little-endian fields and zip archives whose every field a test may spoil.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "input/scans/scan.h"

namespace scan_fixtures {

/// The bytes of a real file of tests/data/instruments/; a file that cannot
/// be read fails the test that asked for it.
inline std::string instrument_file(const std::string& name) {
    std::ifstream in(std::string(POWCONV_INSTRUMENTS_DIR) + "/" + name, std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot read the real file " << POWCONV_INSTRUMENTS_DIR << "/" << name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// The bytes of a real file of tests/data/instruments-2/, the second set.
inline std::string second_set_file(const std::string& name) {
    return instrument_file("../instruments-2/" + name);
}

/// Little-endian fields written into a byte string at given offsets.
struct Bytes {
    std::string data;

    explicit Bytes(std::size_t size = 0) : data(size, '\0') {}
    explicit Bytes(std::string bytes) : data(std::move(bytes)) {}
    void u16(std::size_t at, std::uint16_t value) { put(at, &value, 2); }
    void u32(std::size_t at, std::uint32_t value) { put(at, &value, 4); }
    void f32(std::size_t at, float value) { put(at, &value, 4); }
    void f64(std::size_t at, double value) { put(at, &value, 8); }
    void text(std::size_t at, std::string_view value) { data.replace(at, value.size(), value); }
    /// Appends 4-byte floats.
    void floats(const std::vector<float>& values) {
        for (float value : values) {
            const std::size_t at = data.size();
            data.resize(at + 4);
            f32(at, value);
        }
    }
    void append(const std::string& more) { data += more; }

private:
    // The machines that run the tests (x86-64 Linux and Windows) are
    // little-endian, as the files are.
    void put(std::size_t at, const void* value, std::size_t size) {
        if (data.size() < at + size) data.resize(at + size);
        std::memcpy(data.data() + at, value, size);
    }
};

/// One member of a zip archive to build.
struct ZipEntry {
    std::string name;
    std::string contents;
    bool deflate = true;
};

/// The offsets of a built archive's parts, for tests that spoil them.
struct BuiltZip {
    std::string bytes;
    std::vector<std::size_t> central_entries;  // offset of each member's directory entry
    std::size_t end_record = 0;                // offset of the end-of-directory record
};

/// A zip archive of the members, as zip programs write one.
inline BuiltZip build_zip(const std::vector<ZipEntry>& entries) {
    BuiltZip zip;
    Bytes out;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        std::string stored = entry.contents;
        if (entry.deflate) {
            z_stream stream{};
            deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            stored.resize(deflateBound(&stream, static_cast<uLong>(entry.contents.size())));
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.contents.data()));
            stream.avail_in = static_cast<uInt>(entry.contents.size());
            stream.next_out = reinterpret_cast<Bytef*>(stored.data());
            stream.avail_out = static_cast<uInt>(stored.size());
            deflate(&stream, Z_FINISH);
            stored.resize(stream.total_out);
            deflateEnd(&stream);
        }
        const auto crc = static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(entry.contents.data()), static_cast<uInt>(entry.contents.size())));
        const auto method = static_cast<std::uint16_t>(entry.deflate ? 8 : 0);
        const std::size_t local = out.data.size();
        Bytes header(30);
        header.text(0, "PK\x03\x04");
        header.u16(4, 20);
        header.u16(8, method);
        header.u32(14, crc);
        header.u32(18, static_cast<std::uint32_t>(stored.size()));
        header.u32(22, static_cast<std::uint32_t>(entry.contents.size()));
        header.u16(26, static_cast<std::uint16_t>(entry.name.size()));
        out.append(header.data + entry.name + stored);

        Bytes central(46);
        central.text(0, "PK\x01\x02");
        central.u16(4, 20);
        central.u16(6, 20);
        central.u16(10, method);
        central.u32(16, crc);
        central.u32(20, static_cast<std::uint32_t>(stored.size()));
        central.u32(24, static_cast<std::uint32_t>(entry.contents.size()));
        central.u16(28, static_cast<std::uint16_t>(entry.name.size()));
        central.u32(42, static_cast<std::uint32_t>(local));
        zip.central_entries.push_back(directory.size());
        directory += central.data + entry.name;
    }
    const std::size_t directory_at = out.data.size();
    for (std::size_t& entry : zip.central_entries) entry += directory_at;
    out.append(directory);
    zip.end_record = out.data.size();
    Bytes end(22);
    end.text(0, "PK\x05\x06");
    end.u16(8, static_cast<std::uint16_t>(entries.size()));
    end.u16(10, static_cast<std::uint16_t>(entries.size()));
    end.u32(12, static_cast<std::uint32_t>(directory.size()));
    end.u32(16, static_cast<std::uint32_t>(directory_at));
    out.append(end.data);
    zip.bytes = std::move(out.data);
    return zip;
}

/// What a test expects of one scan read from a file.
struct ExpectedScan {
    std::string title;
    std::size_t points;
    double start;
    double step;
    double end;
    std::vector<float> first;  // the first intensities
    float last;
};

/// Checks the scan against the expectation; angles per point give their
/// first angle and mean step, as the caller's grid would.
inline void expect_scan(const Scan& scan, const ExpectedScan& expected, double tolerance = 5e-7) {
    ASSERT_TRUE(scan.refusal.empty()) << scan.refusal;
    EXPECT_EQ(scan.title, expected.title);
    ASSERT_EQ(scan.intensity.size(), expected.points);
    double start = scan.start;
    double step = scan.step;
    if (scan.angle_per_point) {
        ASSERT_EQ(scan.angles.size(), expected.points);
        start = scan.angles.front();
        step = expected.points > 1 ? (scan.angles.back() - start) / static_cast<double>(expected.points - 1) : 0.0;
    }
    EXPECT_NEAR(start, expected.start, tolerance);
    EXPECT_NEAR(step, expected.step, tolerance);
    EXPECT_NEAR(start + static_cast<double>(expected.points - 1) * step, expected.end, 1e-5);
    for (std::size_t i = 0; i < expected.first.size(); ++i) EXPECT_EQ(scan.intensity[i], expected.first[i]) << i;
    EXPECT_EQ(scan.intensity.back(), expected.last);
}

/// A range of a version-4 RAW file: its scan type, the size of one datum,
/// and its values.
struct Range4 {
    std::string scan_type;
    std::uint32_t datum_size;
    std::vector<float> values;
};

// Version 4: the 61-byte header, a SAMPLEID value and another metadata
// segment, then each range: its 160-byte header, two extra header segments
// (an axis and an unknown one), and its data.
inline std::string version_4(const std::vector<Range4>& ranges) {
    Bytes file(61);
    file.text(0, "RAW4.00");
    Bytes sample(44);
    sample.u32(0, 10);
    sample.u32(4, 44);
    sample.text(12, "SAMPLEID");
    sample.text(36, "quartz");
    Bytes hardware(136);
    hardware.u32(0, 30);
    hardware.u32(4, 136);
    file.append(sample.data + hardware.data);
    for (const Range4& range : ranges) {
        Bytes header(160);
        header.text(32, range.scan_type);
        header.f64(72, 15.0);
        header.f64(80, 0.025);
        header.u32(88, static_cast<std::uint32_t>(range.values.size() * 4 / range.datum_size));
        header.u32(136, range.datum_size);
        header.u32(140, 64 + 32);
        Bytes axis(64);
        axis.u32(0, 50);
        axis.u32(4, 64);
        axis.text(12, "2Theta");
        Bytes other(32);
        other.u32(0, 110);
        other.u32(4, 32);
        header.append(axis.data + other.data);
        header.floats(range.values);
        file.append(header.data);
    }
    return file.data;
}

}  // namespace scan_fixtures
