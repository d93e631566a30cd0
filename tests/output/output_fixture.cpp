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

std::string OutputFile::capture(void (*write)(const PatternPoints&, RecordSink)) const {
    std::string bytes;
    write(points_of(pattern), RecordSink(bytes));
    return bytes;
}
