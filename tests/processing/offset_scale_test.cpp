#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "pattern/pattern_cells.h"
#include "pattern/pattern_record.h"
#include "processing/offset_scale.h"

namespace {

// The pattern record the tests work on, in static storage: it is too large for a stack.
PatternRecord pattern;

enum class Step { offset, scale };

void apply(Step step, float value) {
    if (step == Step::offset) add_constant(cells_of(pattern), value);
    else multiply_by_factor(cells_of(pattern), value);
}

// One point with the given intensity; the cell behind it carries a marker.
void one_point(float y) {
    pattern = PatternRecord{};
    pattern.n = 1;
    pattern.intensity[0] = y;
    pattern.count[0] = 12345;
    pattern.intensity[1] = 7.5f;
    pattern.count[1] = 7;
}

}  // namespace

TEST(OffsetScale, OnePointCases) {
    struct Case { Step step; float value; float y; float intensity; std::int32_t count; };
    const Case cases[] = {
        {Step::offset, -100.0f, 50.0f, -50.0f, -50},
        {Step::offset, -0.5f, 0.2f, -0.3f, 0},          // truncated toward zero, not down
        {Step::offset, 0.99999f, 1000.0f, 1001.0f, 1000},  // count taken before the rounding
        {Step::offset, 3.0e9f, 1.0f, 3.0e9f, INT32_MIN},   // beyond the 32-bit range
        {Step::offset, 0.0f, 99.7f, 99.7f, 99},
        {Step::scale, 0.5f, 3.0f, 1.5f, 1},
        {Step::scale, -1.0f, 2.7f, -2.7f, -2},
        {Step::scale, -1.0f, -5.5f, 5.5f, 5},
        {Step::scale, 0.0f, 123.4f, 0.0f, 0},
        {Step::scale, 1.0e30f, 1.0e30f, INFINITY, INT32_MIN},
        {Step::scale, -1.0e30f, 1.0e30f, -INFINITY, INT32_MIN},
    };
    for (const Case& c : cases) {
        one_point(c.y);
        apply(c.step, c.value);
        SCOPED_TRACE(testing::Message() << (c.step == Step::offset ? "offset " : "scale ") << c.value
                                        << " on " << c.y);
        EXPECT_EQ(pattern.intensity[0], c.intensity);
        EXPECT_EQ(pattern.count[0], c.count);
        EXPECT_EQ(pattern.intensity[1], 7.5f);  // cells after N are not touched
        EXPECT_EQ(pattern.count[1], 7);
    }
}

TEST(OffsetScale, NotANumberGivesTheMarkerCount) {
    one_point(NAN);
    add_constant(cells_of(pattern), 1.0f);
    EXPECT_TRUE(std::isnan(pattern.intensity[0]));
    EXPECT_EQ(pattern.count[0], INT32_MIN);
}

TEST(OffsetScale, OffsetBeforeScaleOverTheWholePattern) {
    pattern = PatternRecord{};
    pattern.n = 3;
    const float y[] = {5.0f, -5.0f, 0.0f};
    std::memcpy(pattern.intensity, y, sizeof y);
    add_constant(cells_of(pattern), 10.0f);
    multiply_by_factor(cells_of(pattern), 2.0f);
    EXPECT_EQ(pattern.intensity[0], 30.0f);
    EXPECT_EQ(pattern.intensity[1], 10.0f);
    EXPECT_EQ(pattern.intensity[2], 20.0f);
    EXPECT_EQ(pattern.count[0], 30);
    EXPECT_EQ(pattern.count[1], 10);
    EXPECT_EQ(pattern.count[2], 20);
}

TEST(OffsetScale, EmptyPatternIsLeftAlone) {
    for (std::int32_t n : {0, -4}) {
        one_point(50.0f);
        pattern.n = n;
        add_constant(cells_of(pattern), 1.0f);
        multiply_by_factor(cells_of(pattern), 3.0f);
        EXPECT_EQ(pattern.n, n);
        EXPECT_EQ(pattern.intensity[0], 50.0f);
        EXPECT_EQ(pattern.count[0], 12345);
    }
}
