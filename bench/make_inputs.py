#!/usr/bin/env python3
"""Writes the benchmark inputs: a pattern at the point limit in two input kinds.

  bench_siemens.dat  Siemens kind, 40000 intensities, 8 to a line
  bench_dbw.dat      Daresbury kind, 40000 data records "angle esd 0 intensity"

2-theta 10 to 89.998 in steps of 0.002: a few peaks on a sloping background
with counting noise from a fixed seed. With --large, instead:

  bench_1m.xy        text columns, 1000000 lines "angle intensity", 2-theta
                     5.000000 to 104.999900 in steps of 0.0001, the same
                     kind of pattern

Usage: make_inputs.py DIRECTORY [--large]
"""

import math
import os
import random
import sys

TITLE = "Benchmark pattern, 40000 points"
START = 10.0
STEP = 0.002
POINTS = 40000
SEED = 40000

PEAKS = [(20.86, 1800.0, 0.08), (26.64, 9000.0, 0.08), (36.54, 700.0, 0.09), (50.14, 1300.0, 0.1),
         (59.96, 800.0, 0.11), (68.14, 900.0, 0.12), (81.5, 400.0, 0.14)]


LARGE_START = 5.0
LARGE_STEP = 0.0001
LARGE_POINTS = 1000000
LARGE_SEED = 1000000


def make_pattern(start=START, step=STEP, points=POINTS, seed=SEED):
    rng = random.Random(seed)
    values = []
    for i in range(points):
        x = start + i * step
        mean = 220.0 - 1.5 * (x - start)
        for centre, height, fwhm in PEAKS:
            d = (x - centre) / (fwhm / 2.0)
            mean += height * (0.4 / (1.0 + d * d) + 0.6 * math.exp(-math.log(2.0) * d * d))
        values.append(round(max(0.0, rng.gauss(mean, math.sqrt(mean))), 1))
    return values


def write_large(out):
    values = make_pattern(LARGE_START, LARGE_STEP, LARGE_POINTS, LARGE_SEED)
    # Written under another name and renamed, so that an interrupted run
    # leaves no short file that make would take as done.
    path = os.path.join(out, "bench_1m.xy")
    with open(path + ".part", "w", newline="\n") as f:
        f.write("".join(f"{LARGE_START + i * LARGE_STEP:.6f} {v:.1f}\n" for i, v in enumerate(values)))
    os.replace(path + ".part", path)


def main():
    args = [a for a in sys.argv[1:] if a != "--large"]
    out = args[0] if args else "."
    os.makedirs(out, exist_ok=True)
    if "--large" in sys.argv[1:]:
        write_large(out)
        return
    values = make_pattern()
    with open(os.path.join(out, "bench_siemens.dat"), "w", newline="\n") as f:
        f.write(f"{TITLE}\n{POINTS}\n{START:.3f}\n{STEP:.3f}\n")
        for k in range(0, POINTS, 8):
            f.write(" ".join(f"{v:.1f}" for v in values[k:k + 8]) + "\n")
    with open(os.path.join(out, "bench_dbw.dat"), "w", newline="\n") as f:
        f.write(f"{TITLE}\n{START:.3f} {STEP:.3f} {START + (POINTS - 1) * STEP:.3f}\n")
        for i, v in enumerate(values):
            f.write(f"{START + i * STEP:9.3f} {math.sqrt(max(v, 1.0)):8.2f}  0.0 {v:10.1f}\n")


if __name__ == "__main__":
    main()
