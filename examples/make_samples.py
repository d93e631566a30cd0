#!/usr/bin/env python3
"""Writes the sample powder patterns of this directory.

One synthetic pattern, a few pseudo-Voigt peaks at quartz-like positions on a
sloping background with counting noise, 2-theta 10 to 80 in steps of 0.02,
written in the three input kinds the program reads:

  sample.dat      Siemens kind: title, N, start angle, step, intensities 8 to a line
  sample_xy.dat   XY kind: title, N, start angle, step, "angle intensity" per line
  sample_dbw.dat  Daresbury kind: title, a second line, "angle esd 0 intensity" per line

The noise comes from a fixed seed, so running the script again gives the same
files byte for byte. Python 3 standard library only.
"""

import math
import os
import random

TITLE = "Sample quartz-like test pattern"
START = 10.0
STEP = 0.02
POINTS = 3501  # 10.00 to 80.00 inclusive
SEED = 20020121

# (2-theta centre, height above background, full width at half maximum, Lorentz fraction)
PEAKS = [
    (20.86, 1800.0, 0.10, 0.4),
    (26.64, 9000.0, 0.10, 0.4),
    (36.54, 700.0, 0.11, 0.4),
    (39.47, 650.0, 0.11, 0.4),
    (40.29, 350.0, 0.11, 0.4),
    (42.45, 550.0, 0.12, 0.4),
    (45.79, 380.0, 0.12, 0.4),
    (50.14, 1300.0, 0.13, 0.4),
    (54.87, 450.0, 0.14, 0.4),
    (59.96, 800.0, 0.14, 0.4),
    (67.74, 650.0, 0.16, 0.4),
    (68.14, 900.0, 0.16, 0.4),
]


def pseudo_voigt(x, centre, height, fwhm, eta):
    """Peak profile: a mix of a Lorentzian and a Gaussian of the same width."""
    d = (x - centre) / (fwhm / 2.0)
    lorentz = 1.0 / (1.0 + d * d)
    gauss = math.exp(-math.log(2.0) * d * d)
    return height * (eta * lorentz + (1.0 - eta) * gauss)


def make_pattern():
    rng = random.Random(SEED)
    angles = []
    intensities = []
    for i in range(POINTS):
        x = START + i * STEP
        background = 220.0 - 1.6 * (x - START)
        mean = background + sum(pseudo_voigt(x, *p) for p in PEAKS)
        # Counting noise: roughly Poisson, standard deviation sqrt(mean).
        value = max(0.0, rng.gauss(mean, math.sqrt(mean)))
        angles.append(x)
        intensities.append(round(value, 1))
    return angles, intensities


def write_lines(path, lines):
    with open(path, "w", newline="\n") as f:
        for line in lines:
            f.write(line + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    angles, intensities = make_pattern()
    header = [TITLE, str(POINTS), f"{START:.2f}", f"{STEP:.2f}"]

    siemens = list(header)
    for k in range(0, POINTS, 8):
        siemens.append(" ".join(f"{v:.1f}" for v in intensities[k:k + 8]))
    write_lines(os.path.join(here, "sample.dat"), siemens)

    xy = list(header)
    xy += [f"{a:.2f} {v:.1f}" for a, v in zip(angles, intensities)]
    write_lines(os.path.join(here, "sample_xy.dat"), xy)

    dbw = [TITLE, f"{START:.2f} {STEP:.2f} {angles[-1]:.2f}  CuKa  synthetic"]
    dbw += [f"{a:8.2f} {math.sqrt(max(v, 1.0)):8.2f}  0.0 {v:10.1f}" for a, v in zip(angles, intensities)]
    write_lines(os.path.join(here, "sample_dbw.dat"), dbw)


if __name__ == "__main__":
    main()
