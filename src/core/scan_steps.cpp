// Processing scan values by the command line's rules.
#include "core/scan_steps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/grid_text.h"
#include "input/input_file.h"
#include "input/scans/scan_grid.h"
#include "input/scans/scan_refusal.h"

namespace {

// "1 point", "0 points", "16 points".
std::string points_text(std::int64_t n) { return std::to_string(n) + (n == 1 ? " point" : " points"); }

Failure uneven_failure(std::string_view where, std::string_view what) {
    return {static_cast<std::uint32_t>(ScanRefusal::unevenly_spaced),
            std::string(where) + "unevenly spaced angles; " + std::string(what)};
}

}  // namespace

Failure too_few_points_failure(std::string_view where, const std::string& what, std::int64_t left,
                               const std::string& of, const std::string& remedy) {
    return {static_cast<std::uint32_t>(ScanRefusal::too_few_points),
            std::string(where) + what + " leaves " + points_text(left) + " of " + of +
                ", and a pattern needs 2 to have a grid; " + remedy};
}

// The same grid, with as many points, each within a tenth of NAME's step of
// its point in NAME: only then do point i of both patterns lie at one angle,
// and may be summed. The angles of both grids grow evenly, so the first and
// the last points are the farthest apart.
std::optional<Failure> other_grid_failure(const Pattern& added, std::string_view added_name, const Pattern& pattern,
                                          std::string_view name) {
    const double tolerance = std::fabs(static_cast<double>(pattern.step)) / 10.0;
    const auto last = [](const Pattern& each) {
        return static_cast<double>(each.n - 1) * static_cast<double>(each.step) + each.start_angle;
    };
    if (added.n == pattern.n &&
        std::fabs(static_cast<double>(added.start_angle) - pattern.start_angle) <= tolerance &&
        std::fabs(last(added) - last(pattern)) <= tolerance)
        return std::nullopt;
    return Failure{static_cast<std::uint32_t>(ScanRefusal::other_grid),
                   std::string(added_name) + ": lies on another grid than " + std::string(name) + " (" +
                       grid_text(added) + ", against " + grid_text(pattern) +
                       "); values measured at different angles cannot be summed point by point"};
}

// A regrid first gives the pattern room for the points it makes. A step or
// a group that would leave fewer than 2 points of a scan of 2 or more is
// refused before anything is changed.
std::optional<Failure> process_pattern_checked(Pattern& pattern, const ProcessingSteps& steps, std::string_view where) {
    std::vector<float> space, space_error;
    std::int64_t points = pattern.n;                // after each step
    std::string those = "the " + grid_text(pattern);  // what they are, for a message
    if (steps.new_step) {
        const std::string step = "--step " + angle_text(*steps.new_step);
        const std::int64_t made = regrid_point_count(pattern.start_angle, pattern.step, pattern.n, *steps.new_step,
                                                     scan_point_limit);
        if (made > scan_point_limit)
            return runtime_failure(error_point_limit, std::string(where) + "regridding to the step " +
                                                          angle_text(*steps.new_step) + " makes more than " +
                                                          std::to_string(scan_point_limit) +
                                                          " points, the most a scan may have");
        if (pattern.n >= 2 && made < 2) {
            const float range =
                static_cast<float>(static_cast<double>(pattern.n - 1) * static_cast<double>(pattern.step));
            return too_few_points_failure(where, step, made, those,
                                          "a step of at most " + angle_text(range) + " keeps 2 or more");
        }
        points = made;
        those = "the " + points_text(made) + " that " + step + " makes";
        const std::size_t room = static_cast<std::size_t>(std::max<std::int64_t>(made, pattern.n));
        make_room(pattern, room);
        space.resize(room);
        if (!pattern.error.empty()) space_error.resize(room);
    }
    if (steps.group_size > 0) {
        const std::int64_t groups = (points + steps.group_size - 1) / steps.group_size;
        if (points >= 2 && groups < 2)
            return too_few_points_failure(where, "--group " + std::to_string(steps.group_size), groups, those,
                                          "a group of at most " + std::to_string(points - 1) + " keeps 2 or more");
    }
    process_pattern(cells_of(pattern), steps, {space, space_error});
    return std::nullopt;
}

std::optional<Failure> process_scan(ScanData& scan, const ProcessingSteps& asked, std::string_view where) {
    ProcessingSteps steps = asked;
    steps.regrid_rules = RegridRules::exact_grid;
    Pattern pattern = scan.pattern;
    if (scan.uneven()) {
        if (!steps.new_step) {
            if (steps.group_size > 0)
                return uneven_failure(where, "a group sums neighbouring points of an even grid; a step regrids them first");
        } else {
            // As the command line reads them: the angles interpolated onto the
            // new step's grid, the errors those of the file or of the counts.
            Scan read;
            read.angle_per_point = true;
            read.angles = scan.angles;
            read.intensity.assign(pattern.intensity.begin(), pattern.intensity.begin() + pattern.n);
            if (scan.error_column) read.error.assign(pattern.error.begin(), pattern.error.begin() + pattern.n);
            read.wavelengths = pattern.wavelengths;
            std::string why;
            if (settle_grid(read, steps.new_step, static_cast<std::size_t>(scan_point_limit), why) !=
                GridOutcome::regridded)
                return uneven_failure(where, why);
            if (read.intensity.size() > static_cast<std::size_t>(scan_point_limit))
                return runtime_failure(error_point_limit, std::string(where) + "regridding to the step " +
                                                              angle_text(*steps.new_step) + " makes more than " +
                                                              std::to_string(scan_point_limit) +
                                                              " points, the most a scan may have");
            std::string title = pattern.title;
            pattern = pattern_from_scan(std::move(read), title, true);
            pattern.title = std::move(title);
            if (pattern.n < 2)
                return too_few_points_failure(where, "--step " + angle_text(*steps.new_step), pattern.n,
                                              "its unevenly spaced angles",
                                              "a step no larger than their range keeps 2 or more");
            steps.new_step.reset();
        }
    }
    if (std::optional<Failure> failure = process_pattern_checked(pattern, steps, where)) return failure;
    // Every array as long as its points: the library hands over no cells
    // beyond them.
    pattern.intensity.resize(static_cast<std::size_t>(pattern.n));
    pattern.count.resize(static_cast<std::size_t>(pattern.n));
    if (!pattern.error.empty()) pattern.error.resize(static_cast<std::size_t>(pattern.n));
    if (scan.uneven() && asked.new_step) scan.angles.clear();
    scan.pattern = std::move(pattern);
    return std::nullopt;
}

std::optional<Failure> add_scan(ScanData& scan, const ScanData& added, const CombinationWeights& weights) {
    const std::string& where = scan.where;
    if (scan.uneven() || added.uneven())
        return uneven_failure(where, "points are added on one even grid; a step regrids them first");
    if (std::optional<Failure> failure = other_grid_failure(added.pattern, added.source, scan.pattern, scan.source))
        return failure;
    // The sum so far is the scan; the added pattern joins it, and the
    // result keeps the scan's title and grid.
    Combination combination;
    combination.add(scan.pattern, CombinationWeights{});  // the sum so far, as it is
    Pattern sum = added.pattern;
    combination.finish(cells_of(sum), weights);
    sum.title = scan.pattern.title;
    sum.start_angle = scan.pattern.start_angle;
    sum.step = scan.pattern.step;
    sum.end_angle = scan.pattern.end_angle;
    sum.wavelengths = scan.pattern.wavelengths;
    if (scan.pattern.error.empty()) sum.error.clear();
    scan.pattern = std::move(sum);
    return std::nullopt;
}
