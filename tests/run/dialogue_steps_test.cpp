// Each point's error through the steps of a conversion: combining, adding a
// constant, multiplying, regridding and summing, each alone and all in a row,
// against values worked out by hand from first-order propagation of
// independent errors. The dialogue's record carries no errors: they go
// through the same steps on pattern values, and the dialogue's steps must
// give the same intensities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "input/combination.h"
#include "pattern/pattern.h"
#include "pattern/pattern_cells.h"
#include "pattern/pattern_record.h"
#include "processing/processing_steps.h"
#include "run/dialogue_steps.h"
#include "support/exit_status.h"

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
    std::vector<float> y, e;      // what the pattern holds at the end
};

// Room for every point any case makes; a cell past a pattern's N holds 0
// with the error 0, as a point past the end of what was combined before
// counts.
constexpr std::size_t room = 64;

Pattern value_of(const PointsIn& points, bool with_errors) {
    Pattern value;
    value.start_angle = 10.0f;
    value.step = 1.0f;
    value.n = static_cast<std::int32_t>(points.y.size());
    value.intensity = points.y;
    value.count.assign(points.y.size(), 0);
    if (with_errors) value.error = points.e;
    make_room(value, room);
    return value;
}

// Combines the patterns as a run of the command line does, each joining
// what came before it, then runs the steps.
Pattern run_on_values(const PropagationCase& c, bool with_errors) {
    Combination combination;
    CombinationWeights weights;
    Pattern result = value_of(c.first, with_errors);
    for (const PointsIn& points : c.later) {
        combination.add(result, weights);
        weights = c.weights;
        result = value_of(points, with_errors);
    }
    combination.finish(cells_of(result), weights);
    std::vector<float> space(room), space_error(with_errors ? room : 0);
    EXPECT_TRUE(process_pattern(cells_of(result), c.steps, {space, space_error}));
    return result;
}

void load_record(PatternRecord& record, const PointsIn& points) {
    record.start_angle = 10.0f;
    record.step = 1.0f;
    record.n = static_cast<std::int32_t>(points.y.size());
    std::copy(points.y.begin(), points.y.end(), record.intensity);
}

// Combines the patterns on the dialogue's record as a run of the dialogue
// does, each read over the record once the one before is folded in, then
// runs the steps.
void run_on_record(DialogueState& state, const PropagationCase& c) {
    start_combination(state);
    load_record(state.record, c.first);
    CombinationWeights weights;
    for (const PointsIn& points : c.later) {
        const std::span<const float> read(state.record.intensity, static_cast<std::size_t>(state.record.n));
        state.combination.add(read, {}, weights);
        weights = c.weights;
        load_record(state.record, points);
    }
    state.combination.finish(cells_of(state.record), weights);
    process_record(state, c.steps);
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
        const Pattern result = run_on_values(c, true);
        ASSERT_EQ(result.n, static_cast<std::int32_t>(c.y.size()));
        for (std::size_t i = 0; i < c.y.size(); ++i) {
            EXPECT_FLOAT_EQ(result.intensity[i], c.y[i]) << "point " << i;
            EXPECT_FLOAT_EQ(result.error[i], c.e[i]) << "point " << i;
        }
    }
}

// A pattern that carries no errors goes through every step without any, and
// its intensities are those of one that carries them; the dialogue's steps
// on its record give the same intensities again.
TEST(ErrorPropagation, IntensitiesAreTheSameWithOrWithoutErrors) {
    ProcessingSteps all;
    all.constant = 1.0f;
    all.factor = 3.0f;
    all.new_step = 0.25f;
    all.group_size = 3;
    const PointsIn first{{1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1}};
    const PointsIn second{{6, 5, 4, 3, 2, 1}, {1, 1, 1, 1, 1, 1}};
    const PropagationCase c{"", first, {second}, {1, 2, 3}, all, {}, {}};
    const Pattern with = run_on_values(c, true);
    const std::vector<float> carried(with.intensity.begin(), with.intensity.begin() + with.n);

    const Pattern without = run_on_values(c, false);
    EXPECT_TRUE(without.error.empty());
    EXPECT_EQ(std::vector<float>(without.intensity.begin(), without.intensity.begin() + without.n), carried);

    const std::unique_ptr<DialogueState> state = std::make_unique<DialogueState>();
    run_on_record(*state, c);
    const PatternRecord& record = state->record;
    EXPECT_EQ(std::vector<float>(record.intensity, record.intensity + record.n), carried);
}

// N = -100000 from a file and G = -1 typed: M = 100002 groups, more than the
// record holds. The run ends with the point-limit report on the console
// input, where the group size came from.
TEST(DialogueStepsDeathTest, TooManyGroupsEndTheRun) {
    const std::unique_ptr<DialogueState> state = std::make_unique<DialogueState>();
    state->record.n = -100000;
    EXPECT_EXIT(process_record(*state, groups(-1)), ended_with_error(100), "\\(100\\).*unit -4");
}
