#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pattern/point_errors.h"

TEST(CountingError, IsTheRootOfTheCountAndNeverBelowOne) {
    struct Case { float y, error; };
    const Case cases[] = {
        {0.0f, 1.0f}, {-40.0f, 1.0f}, {0.25f, 1.0f}, {1.0f, 1.0f}, {2.25f, 1.5f},
        {400.0f, 20.0f}, {1e6f, 1000.0f}, {INFINITY, INFINITY}, {-INFINITY, 1.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(counting_error(c.y), c.error) << c.y;
    EXPECT_TRUE(std::isnan(counting_error(NAN)));
    // Rounded once, from the double root.
    EXPECT_EQ(counting_error(2.0f), static_cast<float>(std::sqrt(2.0)));
}

// Given errors go to the first points, counting errors to any point beyond
// them; cells after N, and every cell of a record that carries no errors,
// are left alone.
TEST(PointErrors, GivenThenCountingAndOnlyWhenCarried) {
    struct Case {
        bool carried;
        std::vector<float> given;
        std::vector<float> expected;  // cells 0 .. 4
    };
    const Case cases[] = {
        {true, {}, {1.0f, 3.0f, 1.0f, 7.0f, 7.0f}},
        {true, {0.5f, 0.25f}, {0.5f, 0.25f, 1.0f, 7.0f, 7.0f}},
        {true, {0.5f, 0.25f, 2.0f, 8.0f}, {0.5f, 0.25f, 2.0f, 7.0f, 7.0f}},
        {false, {0.5f}, {7.0f, 7.0f, 7.0f, 7.0f, 7.0f}},
    };
    for (const Case& c : cases) {
        pattern.errors_carried = c.carried;
        pattern.n = 3;
        const float intensity[] = {-2.0f, 9.0f, 0.0f, 100.0f, 100.0f};
        for (int i = 0; i < 5; ++i) {
            pattern.intensity[i] = intensity[i];
            pattern.error[i] = 7.0f;
        }
        if (c.given.empty()) set_counting_errors(pattern);
        else set_given_errors(pattern, c.given);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(pattern.error[i], c.expected[i]) << "cell " << i;
    }
    pattern.errors_carried = false;
}
