#include "output/output_fixture.h"

void OutputFile::SetUp() {
    pattern = Pattern{};
    pattern.intensity.assign(point_limit, stale_intensity);
    pattern.count.assign(point_limit, stale_count);
    pattern.error.assign(point_limit, stale_intensity);
}

void OutputFile::set_quartz_header() {
    pattern.start_angle = 10.0f;
    pattern.step = 0.02f;
    pattern.end_angle = 79.98f;
    pattern.title = "QUARTZ SAMPLE";
}

void OutputFile::set_ascending_points(int n) {
    pattern.n = n;
    for (int k = 1; k <= n; ++k) {
        pattern.intensity[k - 1] = static_cast<float>(k);
        pattern.count[k - 1] = k;
    }
}

std::string written_bytes(void (*write)(const PatternPoints&, RecordText&), const PatternPoints& points) {
    RecordText text;
    write(points, text);
    EXPECT_FALSE(text.fault) << "the layout fits its items";
    return text.bytes;
}

std::string OutputFile::capture(void (*write)(const PatternPoints&, RecordText&)) const {
    return written_bytes(write, points_of(pattern));
}
