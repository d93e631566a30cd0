// Regridding: the pattern re-sampled onto a new step, starting at the same angle.
#include "processing/regrid.h"

#include <cmath>

#include "pattern/point_errors.h"

namespace {

// The last old angle: a running sum held in double, each angle rounded on
// its own, so the rounding of one angle does not drift into the next.
double last_angle(double start, double step, std::int32_t n) {
    double running = start;
    for (std::int32_t k = 1; k < n; ++k) running += step;
    return static_cast<float>(running);
}

// The angle of new point i.
double new_angle(std::int64_t i, float new_step, double start) {
    return static_cast<double>(i) * static_cast<double>(new_step) + start;
}

template <bool with_errors>
void regrid_points(const PatternCells& pattern, float new_step, const RegridSpace& space) {
    const int n = pattern.n;
    const double step = pattern.step;
    const double start = pattern.start_angle;

    // An empty pattern has no first point to copy and no range to interpolate
    // in: it stays empty and only takes the new step.
    if (n <= 0) {
        pattern.n = 0;
        pattern.step = new_step;
        return;
    }

    float* const new_intensity = space.intensity.data();
    float* const regridded_error = space.error.data();
    const int room = static_cast<int>(pattern.intensity.size());

    // Old angles are made as the interval search below needs them rather
    // than kept in a table; only the last one is wanted first, for the range
    // test.
    const double first = static_cast<float>(start);
    const double last = last_angle(start, step, n);
    double running;

    // Both grids begin at the start angle: the first point is copied as it is.
    new_intensity[0] = pattern.intensity[0];
    if constexpr (with_errors) regridded_error[0] = pattern.error[0];

    // Every new point up to the room of the arrays is computed, whatever N is; the ones
    // outside the old range stay 0 and are cut below when they trail. The
    // interval k only ever moves up: the points that pass the range test come
    // in order of growing angle (with a negative step none passes except at the
    // start angle itself). The old angles never decrease where a point can
    // pass, so angle k <= x holds throughout, and x < last keeps k below
    // n - 1; the bound in the search only makes that explicit. A point passes
    // only when first < last, so there are at least two old angles then.
    // lower and upper are the old angles k and k + 1; running is the sum for k + 2.
    // With a positive new step the new angles grow, so once one reaches the
    // last old angle every later point is 0 as well: those are left out of
    // the work space (`computed` ends where they begin) rather than written.
    int k = 0;
    double lower = first, upper = 0.0;
    running = start;
    if (n >= 2) {
        running += step;
        upper = static_cast<float>(running);
        running += step;
    }
    int computed = room;
    for (int i = 1; i < room; ++i) {
        const double x = new_angle(i, new_step, start);
        if (!(x < last) && new_step > 0.0f) {
            computed = i;
            break;
        }
        new_intensity[i] = 0.0f;
        // A point outside the old range has no measurement behind it.
        if constexpr (with_errors) regridded_error[i] = 0.0f;
        if (x < first || !(x < last)) continue;
        while (k < n - 2 && !(x < upper)) {
            ++k;
            lower = upper;
            upper = static_cast<float>(running);
            running += step;
        }
        const double d = upper - lower;
        // Each weight is the quotient first, then multiplied by its intensity.
        const double upper_weight = (x - lower) / d;
        const double lower_weight = (upper - x) / d;
        const double from_upper = upper_weight * static_cast<double>(pattern.intensity[k + 1]);
        const double from_lower = lower_weight * static_cast<double>(pattern.intensity[k]);
        new_intensity[i] = static_cast<float>(from_upper + from_lower);
        if constexpr (with_errors)
            regridded_error[i] =
                interpolated_error(lower_weight, pattern.error[k], upper_weight, pattern.error[k + 1]);
    }
    // Cut the trailing zeros (a negative zero is a zero too). The count-down
    // stops at the first point: when every new intensity is 0 the pattern keeps
    // that one point.
    int count = computed;
    while (count > 1 && new_intensity[count - 1] == 0.0f) --count;

    // The end angle is left as it was, even where it now lies beyond the last point.
    pattern.step = new_step;
    pattern.n = count;
    for (int i = 0; i < count; ++i) {
        pattern.intensity[i] = new_intensity[i];
        pattern.count[i] = count_from(new_intensity[i]);
        if constexpr (with_errors) pattern.error[i] = regridded_error[i];
    }
}

}  // namespace

std::int64_t regrid_point_count(float start, float step, std::int32_t n, float new_step, std::int64_t limit) {
    if (n <= 0) return 0;
    if (!(new_step > 0.0f)) return limit + 1;  // no grid goes anywhere with it
    const double origin = start;
    const double last = last_angle(origin, step, n);
    // New point i is computed while its angle lies below the last old one.
    // A first guess from the quotient, then the exact test of regrid_points
    // on the points next to it: the angles grow with i.
    const double guess = (last - origin) / static_cast<double>(new_step);
    if (!(guess < static_cast<double>(limit))) return guess >= 0.0 ? limit + 1 : 1;
    std::int64_t i = std::max<std::int64_t>(1, static_cast<std::int64_t>(guess) - 1);
    while (i > 1 && !(new_angle(i - 1, new_step, origin) < last)) --i;
    while (i <= limit && new_angle(i, new_step, origin) < last) ++i;
    return i;
}

void regrid_to_step(const PatternCells& pattern, float new_step, const RegridSpace& space) {
    if (!pattern.error.empty()) regrid_points<true>(pattern, new_step, space);
    else regrid_points<false>(pattern, new_step, space);
}
