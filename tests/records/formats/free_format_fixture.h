// The fixture of the free-format reading tests: a unit fed with input, and
// the values variables hold before a read.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "records/formats/free_format_read.h"
#include "run/unit_reads.h"
#include "support/unit_input.h"

// The value a variable holds before the read; a read that leaves it alone keeps it.
inline constexpr std::int32_t old_int = 777;
inline constexpr float old_real = 77.5f;

inline std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

struct RealCase {
    std::string input;
    int status;
    float value;
};

class FreeFormatRead : public UnitInput {
protected:
    // Reads each case's input into one real item: the status and the value
    // left in the item, to the bit.
    void expect_real_reads(std::span<const RealCase> cases) {
        for (const RealCase& c : cases) {
            SCOPED_TRACE(c.input);
            feed_unit(c.input);
            float x = old_real;
            const InItem items[] = {real_place(x)};
            EXPECT_EQ(read_free_format(test_unit, items, true), c.status);
            EXPECT_EQ(bits(x), bits(c.value)) << std::hexfloat << x << " expected " << c.value;
        }
    }
};
