// The one number reader of instrument files: what it takes, what it refuses
// and where a value beyond a type's range goes, for both types.
#include "input/scans/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A value expected of a token, or none when it is no number of that type.
struct Expected {
    bool read;
    double value;  // when read: the value, exactly (a float's widened)
    bool negative;  // when read: its sign bit, for zeros
};

constexpr Expected refused{false, 0.0, false};

TEST(NumberText, TokensThroughFloatAndDouble) {
    const double smallest_float = std::numeric_limits<float>::denorm_min();
    const struct {
        const char* token;
        Expected as_float;
        Expected as_double;
    } cases[] = {
        // Below the float range: rounded to zero, with its sign, as text
        // kinds and the dialogue read it; a double holds it.
        {"1e-50", {true, 0.0, false}, {true, 1e-50, false}},
        {"-1e-50", {true, 0.0, true}, {true, -1e-50, true}},
        // Beyond the float range: no number, rather than an infinity.
        {"1e39", refused, {true, 1e39, false}},
        {"-1e39", refused, {true, -1e39, true}},
        {"1e309", refused, refused},
        // Down to a float subnormal: the nearest one, 2^-149.
        {"1.5e-45", {true, smallest_float, false}, {true, 1.5e-45, false}},
        {"+5", {true, 5.0, false}, {true, 5.0, false}},
        {"-0", {true, 0.0, true}, {true, 0.0, true}},
        {"2.5E+2", {true, 250.0, false}, {true, 250.0, false}},
        {"1e", refused, refused},
        {"+", refused, refused},
        {"", refused, refused},
        {"inf", refused, refused},
        {"-inf", refused, refused},
        {"nan", refused, refused},
        {"0x10", refused, refused},
        {"1,5", refused, refused},
        {"5 ", refused, refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        float f = 7.0f;
        ASSERT_EQ(read_float(c.token, f), c.as_float.read);
        if (c.as_float.read) {
            EXPECT_EQ(static_cast<double>(f), c.as_float.value);
            EXPECT_EQ(std::signbit(f), c.as_float.negative);
        }
        double d = 7.0;
        ASSERT_EQ(read_double(c.token, d), c.as_double.read);
        if (c.as_double.read) {
            EXPECT_EQ(d, c.as_double.value);
            EXPECT_EQ(std::signbit(d), c.as_double.negative);
        }
    }
}

}  // namespace
