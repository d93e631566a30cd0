// Each point's error through the steps of a conversion: combining, adding a
// constant, multiplying, regridding and summing, each alone and all in a row,
// against values worked out by hand from first-order propagation of
// independent errors.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "input/accumulation.h"
#include "pattern/pattern_record.h"
#include "run/conversion_steps.h"

namespace {

struct PointsIn {
    std::vector<float> y, e;  // intensities and their errors
};

struct PropagationCase {
    const char* name;
    PointsIn first;               // read first, taken with the start weights 1, 1, 1
    std::vector<PointsIn> later;  // each joins what came before with `weights`
    CombinationWeights weights;
    ProcessingSteps steps;
    std::vector<float> y, e;      // what the record holds at the end
};

void load(const PointsIn& points) {
    pattern.start_angle = 10.0f;
    pattern.step = 1.0f;
    pattern.n = static_cast<std::int32_t>(points.y.size());
    for (std::size_t i = 0; i < points.y.size(); ++i) {
        pattern.intensity[i] = points.y[i];
        pattern.error[i] = points.e[i];
    }
}

// Combines the patterns as a run does, then runs the steps.
void run_case(const PropagationCase& c) {
    start_combination();
    pattern.errors_carried = true;
    load(c.first);
    if (c.later.empty()) {
        take_combined_pattern(pattern, CombinationWeights{});
    } else {
        combine_pattern(pattern, CombinationWeights{});
        for (std::size_t k = 0; k + 1 < c.later.size(); ++k) {
            load(c.later[k]);
            combine_pattern(pattern, c.weights);
        }
        load(c.later.back());
        take_combined_pattern(pattern, c.weights);
    }
    process_pattern(c.steps);
}

ProcessingSteps constant(float c) { ProcessingSteps s; s.constant = c; return s; }
ProcessingSteps factor(float a) { ProcessingSteps s; s.factor = a; return s; }
ProcessingSteps new_step(float step) { ProcessingSteps s; s.new_step = step; return s; }
ProcessingSteps groups(std::int32_t g) { ProcessingSteps s; s.group_size = g; return s; }

}  // namespace

TEST(ErrorPropagation, ThroughEachStepAndAllOfThem) {
    ProcessingSteps all;
    all.constant = 6.0f;
    all.factor = -2.0f;
    all.new_step = 0.5f;
    all.group_size = 2;
    const PropagationCase cases[] = {
        {"one pattern, taken as it is", {{5, 6, 7}, {0.5f, 2, 3}}, {}, {}, {}, {5, 6, 7}, {0.5f, 2, 3}},
        // sigma = sqrt(C1^2 s1^2 + C2^2 s2^2) / |C3|; the fourth point meets
        // an accumulated 0 of error 0.
        {"combined with C1 3, C2 4, C3 -2",
         {{1, 2, 3}, {1, 2, 4}}, {{{1, 2, 3, 4}, {1, 2, 0, 3}}}, {3, 4, -2}, {},
         {-3.5f, -7, -10.5f, -8}, {2.5f, 5, 6, 6}},
        {"three patterns, C1 1, C2 1, C3 1",
         {{1, 1}, {3, 1}}, {{{1, 1}, {4, 1}}, {{1, 1}, {12, 1}}}, {1, 1, 1}, {},
         {3, 3}, {13, 1.7320508f}},
        {"a constant added", {{5, 6}, {3, 4}}, {}, {}, constant(100), {105, 106}, {3, 4}},
        {"multiplied by -2.5", {{5, 6}, {3, 4}}, {}, {}, factor(-2.5f), {-12.5f, -15}, {7.5f, 10}},
        // t = 0.5 between neighbours: 0.5 sqrt(sa^2 + sb^2). The last old
        // point is not a new one.
        {"regridded to half the step", {{10, 20, 30}, {3, 4, 4}}, {}, {}, new_step(0.5f),
         {10, 15, 20, 25}, {3, 2.5f, 4, 2.8284271f}},
        // t = 0.25, 0.5, 0.75 from an error of 0 to one of 4: t * 4.
        {"regridded to a quarter of the step", {{8, 16}, {0, 4}}, {}, {}, new_step(0.25f),
         {8, 10, 12, 14}, {0, 1, 2, 3}},
        {"summed in pairs", {{1, 2, 3, 4, 5}, {3, 4, 12, 5, 7}}, {}, {}, groups(2), {3, 7, 5}, {5, 13, 7}},
        // Combined: (3 Y1 + 4 Y2) / 5 with errors sqrt(9 s1^2 + 16 s2^2) / 5
        // gives {14, 28, 42, 56} with {1, 2, 4, 1}; plus 6; times -2:
        // {-40, -68, -96, -124} with {2, 4, 8, 2}; regridded to 0.5:
        // errors {2, sqrt 5, 4, sqrt 20, 8, sqrt 17}; summed in pairs:
        // sqrt(4 + 5), sqrt(16 + 20), sqrt(64 + 17).
        {"all steps in a row",
         {{10, 20, 30, 40}, {1, 2, 0, 1}}, {{{10, 20, 30, 40}, {1, 2, 5, 1}}}, {3, 4, 5}, all,
         {-94, -150, -206}, {3, 6, 9}},
    };
    for (const PropagationCase& c : cases) {
        SCOPED_TRACE(c.name);
        run_case(c);
        ASSERT_EQ(pattern.n, static_cast<std::int32_t>(c.y.size()));
        for (std::size_t i = 0; i < c.y.size(); ++i) {
            EXPECT_FLOAT_EQ(pattern.intensity[i], c.y[i]) << "point " << i;
            EXPECT_FLOAT_EQ(pattern.error[i], c.e[i]) << "point " << i;
        }
    }
    pattern.errors_carried = false;
}

// A run that carries no errors leaves every error cell as it was, through
// every step, and its intensities are those of a run that carries them.
TEST(ErrorPropagation, NoErrorCellIsTouchedWhenNoneAreCarried) {
    ProcessingSteps all;
    all.constant = 1.0f;
    all.factor = 3.0f;
    all.new_step = 0.25f;
    all.group_size = 3;
    const PointsIn first{{1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1}};
    const PointsIn second{{6, 5, 4, 3, 2, 1}, {1, 1, 1, 1, 1, 1}};
    PropagationCase with{"", first, {second}, {1, 2, 3}, all, {}, {}};
    run_case(with);
    const std::vector<float> carried(pattern.intensity, pattern.intensity + pattern.n);

    start_combination();
    pattern.errors_carried = false;
    for (float& e : pattern.error) e = -7.0f;
    load(first);
    for (float& e : pattern.error) e = -7.0f;
    combine_pattern(pattern, CombinationWeights{});
    load(second);
    for (float& e : pattern.error) e = -7.0f;
    take_combined_pattern(pattern, with.weights);
    process_pattern(all);
    ASSERT_EQ(std::vector<float>(pattern.intensity, pattern.intensity + pattern.n), carried);
    for (float e : pattern.error) ASSERT_EQ(e, -7.0f);
}
