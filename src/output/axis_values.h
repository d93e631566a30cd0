// The first column of the layouts that follow an axis: the angle 2-theta
// itself, or d and Q worked out from it and the wavelength.
#pragma once

#include "pattern/pattern_cells.h"

/// The value on `axis` of the angle 2-theta (degrees) for the wavelength
/// (angstrom): the angle, d = lambda / (2 sin theta) in angstrom, or
/// Q = 4 pi sin theta / lambda in inverse angstrom. An angle of 0 has a d of
/// infinity.
double axis_value(Axis axis, double two_theta, double wavelength);

/// True when the axis runs the other way than 2-theta (d falls as the angle
/// grows), so that its points are written from the last to the first.
inline bool axis_runs_backwards(Axis axis) { return axis == Axis::d; }

/// The wavelength an axis is worked out from: K-alpha1, or the only one;
/// 0 when none is known.
inline double axis_wavelength(const PatternPoints& pattern) {
    return pattern.wavelengths != nullptr ? pattern.wavelengths->alpha1 : 0.0;
}
