// d and Q from the angle 2-theta.
#include "output/axis_values.h"

#include <cmath>
#include <numbers>

double axis_value(Axis axis, double two_theta, double wavelength) {
    if (axis == Axis::two_theta) return two_theta;
    const double sin_theta = std::sin(two_theta * (std::numbers::pi / 360.0));
    if (axis == Axis::d) return wavelength / (2.0 * sin_theta);
    return 4.0 * std::numbers::pi * sin_theta / wavelength;
}
