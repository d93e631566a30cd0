"""Reads on several threads at once give what reads one by one give, and
reads over and over give back their memory."""

import concurrent.futures
import gc
import os
import sys

import numpy as np
import pytest

from program_runs import DATA, stage
from package_under_test import import_powconv

powconv = import_powconv()

# Eight files of different kinds: RAW, BRML and RASX (zip), XRDML (XML), UXD,
# GSAS with its parameter file, text columns.
EIGHT = ["instruments/Cu3Au-1.raw", "instruments/TiO2.raw", "instruments/TiOF.brml",
         "instruments/JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx", "instruments/Scan_C1.xrdml",
         "instruments/BT86_.UXD", "instruments/11bmb_8716.fxye", "instruments/example_ocx.xy"]


def summary(scans):
    """All a read gives, as plain values."""
    return [(scan.kind, scan.index, scan.title, scan.wavelengths, scan.metadata, scan.two_theta.tobytes(),
             scan.intensity.tobytes(), None if scan.error is None else scan.error.tobytes(), scan.to_bytes("xye"))
            for scan in scans]


def test_eight_files_read_on_eight_threads_as_one_by_one(tmp_path):
    copies = [stage(DATA / name, tmp_path) for name in EIGHT]
    alone = [summary(powconv.read(copy)) for copy in copies]
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        for _ in range(3):
            together = list(pool.map(lambda copy: summary(powconv.read(copy)), copies))
            assert together == alone
            from_bytes = list(pool.map(lambda copy: summary(powconv.read_bytes(copy.read_bytes(), name=str(copy))),
                                       copies))
            assert from_bytes == alone


def test_one_scan_used_from_many_threads_at_once(tmp_path):
    scan = powconv.read(stage(DATA / "instruments" / "Scan_C1.xrdml", tmp_path))[0]
    expected = (scan.to_bytes("cif"), scan.d().tobytes())
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        results = list(pool.map(lambda _: (scan.to_bytes("cif"), scan.d().tobytes()), range(64)))
    assert results == [expected] * 64


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="reads /proc/self/statm, which only Linux has")
def test_ten_thousand_reads_keep_their_memory(tmp_path):
    copy = stage(DATA / "instruments" / "Cu3Au-1.raw", tmp_path)
    data = copy.read_bytes()

    # Each round frees a file handle and scan handles (read, read from bytes,
    # a scan processed anew) and a file that failed.
    def read_and_use():
        scans = powconv.read(copy)
        scan = scans[0]
        assert scan.points == 3901 and float(np.sum(scan.intensity)) > 0
        scan.process(step=0.05).two_theta
        powconv.read_bytes(data, name="Cu3Au-1.raw")
        try:
            powconv.read_bytes(data[:100], name="short.raw")
        except powconv.ReadError:
            pass

    for _ in range(500):
        read_and_use()
    gc.collect()
    before = resident_bytes()
    for _ in range(10_000):
        read_and_use()
    gc.collect()
    grown = resident_bytes() - before
    # A leak of one scan's arrays a round (3901 points, 60 KiB and more)
    # would be hundreds of MiB; allocator noise is a few MiB.
    assert grown < 8 * 1024 * 1024, f"resident memory grew by {grown / 1024 / 1024:.1f} MiB"
