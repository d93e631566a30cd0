#!/usr/bin/env python3
"""Time of reading a 1,000,000-point file with the Python package, against
the powconv program's time to read it and write its .xy.

The file is the one `make bench` converts (bench/make_inputs.py --large:
text columns, 2-theta 5 to 104.9999 by 0.0001), made in the work folder
when it is not there yet. Each Python read takes the scans and copies the
angles and intensities out into numpy arrays; each program run is
`powconv -q -F xy -d OUT FILE`. Medians of RUNS runs each, and their ratio
(the aim: Python's read at most twice the program's conversion).

Usage: bench_read.py [--runs N] [--work DIR] [--program POWCONV]
The library is found as the package finds it (POWCONV_LIBRARY, ...); the
program by --program, else POWCONV_BINARY, else build/powconv.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.dirname(HERE)
sys.path.insert(0, HERE)

import powconv  # noqa: E402  (after the package's folder is on the path)


def large_file(work):
    path = os.path.join(work, "bench_1m.xy")
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(REPOSITORY, "bench", "make_inputs.py"), work, "--large"],
                       check=True)
    return path


def python_read(path):
    start = time.perf_counter()
    scans = powconv.read(path)
    for scan in scans:
        scan.two_theta, scan.intensity
    elapsed = time.perf_counter() - start
    assert scans[0].points == 1_000_000, scans[0].points
    return elapsed


def program_conversion(program, path, out):
    shutil.rmtree(out, ignore_errors=True)
    start = time.perf_counter()
    result = subprocess.run([program, "-q", "-F", "xy", "-d", out, path], capture_output=True)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"bench_read: the program ended with {result.returncode}: {result.stderr.decode().strip()}")
    return elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--work", default=os.path.join(REPOSITORY, "build", "bench"))
    parser.add_argument("--program", default=os.environ.get("POWCONV_BINARY")
                        or os.path.join(REPOSITORY, "build", "powconv"))
    options = parser.parse_args()
    os.makedirs(options.work, exist_ok=True)
    path = large_file(options.work)
    out = os.path.join(options.work, "python-bench-out")

    python_read(path)  # a first read, to have the file in the page cache
    reads = [python_read(path) for _ in range(options.runs)]
    conversions = [program_conversion(options.program, path, out) for _ in range(options.runs)]
    shutil.rmtree(out, ignore_errors=True)
    read_time = statistics.median(reads)
    conversion_time = statistics.median(conversions)
    print(f"input: {path}, {os.path.getsize(path) / 1e6:.1f} MB, 1000000 points; powconv {powconv.__version__}")
    print(f"python powconv.read, arrays copied out: {read_time * 1000:8.1f} ms a read (median of {options.runs})")
    print(f"powconv -F xy (read and write .xy):     {conversion_time * 1000:8.1f} ms a run (median of {options.runs})")
    print(f"ratio python / program: {read_time / conversion_time:.2f} (aim: at most 2)")


if __name__ == "__main__":
    main()
