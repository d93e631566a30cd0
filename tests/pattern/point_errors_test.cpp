#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "pattern/pattern.h"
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
// them; cells after N are left alone. (A pattern that carries no errors has
// no error cells: the readers' tests show that none are made.)
TEST(PointErrors, GivenThenCounting) {
    struct Case {
        std::vector<float> given;
        std::vector<float> expected;  // cells 0 .. 4
    };
    const Case cases[] = {
        {{}, {1.0f, 3.0f, 1.0f, 7.0f, 7.0f}},
        {{0.5f, 0.25f}, {0.5f, 0.25f, 1.0f, 7.0f, 7.0f}},
        {{0.5f, 0.25f, 2.0f, 8.0f}, {0.5f, 0.25f, 2.0f, 7.0f, 7.0f}},
    };
    for (const Case& c : cases) {
        Pattern pattern;
        pattern.n = 3;
        pattern.intensity = {-2.0f, 9.0f, 0.0f, 100.0f, 100.0f};
        pattern.error.assign(5, 7.0f);
        const std::size_t n = static_cast<std::size_t>(pattern.n);
        set_errors(std::span<float>(pattern.error).first(n), std::span<const float>(pattern.intensity).first(n),
                   c.given);
        EXPECT_EQ(pattern.error, c.expected);
    }
}
