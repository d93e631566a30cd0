// Regridding: the pattern re-sampled onto a new step, starting at the same angle.
#include "processing/regrid.h"

#include <cmath>

#include "pattern/point_errors.h"

namespace {

// The new intensities, and their errors where the record carries errors, are
// built here before they replace the old ones, which the interpolation reads
// to the end.
float regridded[point_limit];
float regridded_error[point_limit];

template <bool with_errors>
void regrid_points(PatternRecord& record, float new_step) {
    const int n = record.n;
    const double step = record.step;
    const double start = record.start_angle;

    // An empty pattern has no first point to copy and no range to interpolate
    // in: it stays empty and only takes the new step.
    if (n <= 0) {
        record.n = 0;
        record.step = new_step;
        return;
    }

    float* const new_intensity = regridded;

    // Old angles: a running sum held in double, each angle rounded on its own,
    // so the rounding of one angle does not drift into the next. They are made
    // as the interval search below needs them rather than kept in a table;
    // only the last one is wanted first, for the range test.
    double running = start;
    const float first_angle = static_cast<float>(running);
    for (int k = 1; k < n; ++k) running += step;
    const double first = first_angle;
    const double last = static_cast<float>(running);

    // Both grids begin at the start angle: the first point is copied as it is.
    new_intensity[0] = record.intensity[0];
    if constexpr (with_errors) regridded_error[0] = record.error[0];

    // Every new point up to the point limit is computed, whatever N is; the ones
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
    int computed = point_limit;
    for (int i = 1; i < point_limit; ++i) {
        const double x = static_cast<double>(i) * static_cast<double>(new_step) + start;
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
        const double from_upper = upper_weight * static_cast<double>(record.intensity[k + 1]);
        const double from_lower = lower_weight * static_cast<double>(record.intensity[k]);
        new_intensity[i] = static_cast<float>(from_upper + from_lower);
        if constexpr (with_errors)
            regridded_error[i] = interpolated_error(lower_weight, record.error[k], upper_weight, record.error[k + 1]);
    }
    // Cut the trailing zeros (a negative zero is a zero too). The count-down
    // stops at the first point: when every new intensity is 0 the pattern keeps
    // that one point.
    int count = computed;
    while (count > 1 && new_intensity[count - 1] == 0.0f) --count;

    // The end angle is left as it was, even where it now lies beyond the last point.
    record.step = new_step;
    record.n = count;
    for (int i = 0; i < count; ++i) {
        record.intensity[i] = new_intensity[i];
        record.count[i] = count_from(new_intensity[i]);
        if constexpr (with_errors) record.error[i] = regridded_error[i];
    }
}

}  // namespace

void regrid_to_step(PatternRecord& record, float new_step) {
    if (record.errors_carried) regrid_points<true>(record, new_step);
    else regrid_points<false>(record, new_step);
}
