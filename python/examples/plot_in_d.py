#!/usr/bin/env python3
"""Reads a Bruker RAW file and plots its intensities against d, in angstrom,
from the wavelength the file states.

Usage: plot_in_d.py [RAW FILE] [FIGURE]
(defaults: tests/data/instruments/Cu3Au-1.raw and docs/python-example.svg
of the powconv sources)
"""

import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import powconv  # noqa: E402

sources = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
raw = sys.argv[1] if len(sys.argv) > 1 else os.path.join(sources, "tests", "data", "instruments", "Cu3Au-1.raw")
figure_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(sources, "docs", "python-example.svg")

scan = powconv.read(raw)[0]
light = scan.wavelengths
print(f"{raw}: {scan.kind}, {scan.points} points, 2-theta {scan.two_theta[0]:g} to {scan.two_theta[-1]:g}, "
      f"K-alpha1 {light.alpha1} A ({light.source})")

# The same figure from one run to the next: no date, fixed ids.
plt.rcParams["svg.hashsalt"] = "powconv"
figure, axes = plt.subplots(figsize=(8, 4))
axes.plot(scan.d(), scan.intensity, linewidth=0.7)
axes.set_xlabel("d (Å)")
axes.set_ylabel("counts")
axes.set_title(f"{os.path.basename(raw)}, against d for λ = {light.alpha1} Å")
axes.invert_xaxis()  # large d at the left, as the angles grow to the right
figure.tight_layout()
figure.savefig(figure_path, metadata={"Date": None})
print(f"wrote {figure_path}")
