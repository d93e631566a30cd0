"""Reading every real instrument file, from its path and from its bytes,
gives what the program reads from it: its --info --json and the points of
its .xye, or its failure."""

import sys

import numpy as np
import pytest

from program_runs import DATA, FIXTURES, info, instrument_files, parameter_files, run, stage
from package_under_test import import_powconv

powconv = import_powconv()

FILES = instrument_files() + sorted(FIXTURES)
SOURCES = {"file": "file", "title": "title", "parameter_file": "parameter file", "option": "given"}


def exit_status(status):
    """The program's exit status for a library status: Linux keeps 8 bits."""
    return status if sys.platform == "win32" else status & 0xFF


def read_as(how, copy):
    """Reads the staged copy by its name in its folder (the working folder),
    or its bytes from elsewhere, the parameter file's bytes given along."""
    if how == "path":
        return powconv.read(copy.name)
    parameters = parameter_files(copy)
    return powconv.read_bytes(copy.read_bytes(), name=copy.name,
                              parameter_bytes=parameters[0].read_bytes() if parameters else None)


def as_written(values, texts):
    """Each value with as many decimals as the program's text of it has."""
    shown = []
    for value, text in zip(values, texts):
        decimals = len(text.split(".")[1]) if "." in text else 0
        shown.append(f"{value:.{decimals}f}")
    return shown


def xye_columns(path):
    """The three columns of the program's .xye, as its texts."""
    rows = [line.split() for line in path.read_text(encoding="ascii").splitlines()]
    rows = [row for row in rows if len(row) == 3 and not row[0].startswith("#")]
    return [list(column) for column in zip(*rows)]


@pytest.mark.parametrize("how", ["path", "bytes"])
@pytest.mark.parametrize("source", FILES, ids=[getattr(path, "name", path) for path in FILES])
def test_a_file_reads_as_the_program_reads_it(program, tmp_path, monkeypatch, source, how):
    copy = stage(source, tmp_path / "in")
    folder = copy.parent
    monkeypatch.chdir(folder)
    result, shown = info(program, copy.name, folder)
    if shown is None:
        with pytest.raises(powconv.ReadError) as caught:
            read_as(how, copy)
        assert (str(caught.value), exit_status(caught.value.status)) == (result.message, result.status)
        assert caught.value.path == (copy.name if how == "path" else None)
        return
    scans = read_as(how, copy)
    # A scan left out of a file of several: the others are read, with the
    # program's line about it (and its status 115); so are records passed over.
    assert scans.notes == result.lines
    assert (len(scans) < scans.scans_in_file) == (result.status == 115)

    assert (scans.kind, scans.scans_in_file) == (shown["kind"], shown["scans_in_file"])
    assert [scan.index for scan in scans] == [item["scan"] for item in shown["scans"]]
    converted = run(program, ["-q", "-F", "xye", "-d", "program", copy.name], folder)
    if any(scan.uneven for scan in scans):
        # The program converts uneven angles only onto a new grid.
        assert converted.status == 114, converted.stderr
    else:
        assert converted.status == result.status, converted.stderr
    for scan, item in zip(scans, shown["scans"]):
        # A scan whose file gives no title takes the file's base name, as the
        # outputs do.
        assert (scan.kind, scan.title, scan.points, scan.uneven) == \
            (shown["kind"], item["title"] or copy.stem, item["points"], not item["even"])
        angles = scan.two_theta.astype(np.float32)
        assert (angles[0], angles[-1]) == (np.float32(item["start"]), np.float32(item["end"]))
        if item["even"]:
            assert (scan.two_theta[-1] - scan.two_theta[0]) / (scan.points - 1) == \
                pytest.approx(item["step"], rel=1e-5)
        light = item["wavelength"]
        if light is None:
            assert scan.wavelengths is None
        else:
            assert scan.wavelengths == (light["alpha1"], light["alpha2"], light["ratio"], SOURCES[light["source"]])
        assert (scan.error is not None) == item["error_column"]

        if scan.uneven:
            continue
        name = f"{copy.stem}_{scan.index}.xye" if scans.scans_in_file > 1 else f"{copy.stem}.xye"
        angle, intensity, error = xye_columns(folder / "program" / name)
        assert len(angle) == scan.points
        assert as_written(scan.two_theta, angle) == angle
        assert as_written(scan.intensity, intensity) == intensity
        if scan.error is not None:
            assert as_written(scan.error, error) == error


def test_the_arrays_are_copies_the_caller_owns(tmp_path):
    copy = stage(instrument_files()[0], tmp_path)
    scan = powconv.read(copy)[0]
    for values in (scan.two_theta, scan.intensity):
        assert values.dtype == np.float64 and values.flags.owndata and not values.flags.writeable
        with pytest.raises(ValueError):
            values[0] = 1.0
    kept = scan.intensity
    del scan
    assert np.isfinite(kept).all()


def test_the_kinds_and_the_version_are_the_programs(program, tmp_path):
    # The program names the kinds it tells from content, and those it reads
    # only when named, in its line for a file of no kind.
    (tmp_path / "notes.txt").write_bytes(b"no numbers here\n")
    line = run(program, ["--info", "notes.txt"], tmp_path).message
    told, named = line.split("(", 1)[1].split(")", 1)
    assert powconv.kinds() == told.split(", ") + named.split("kinds ")[1].split(" needs")[0].replace(" or", ",").split(", ")
    assert powconv.__version__ in run(program, ["--version"], tmp_path).stdout


@pytest.mark.parametrize("name", ["2amino.gda", "Cu3Au-1.raw"])
def test_a_data_frame_holds_the_columns_the_file_gives(tmp_path, name):
    pandas = pytest.importorskip("pandas")
    scan = powconv.read(stage(DATA / "instruments" / name, tmp_path))[0]
    frame = scan.to_pandas()
    expected = ["two_theta", "intensity"] + (["error"] if scan.error is not None else [])
    assert list(frame.columns) == expected and len(frame) == scan.points
    for column in expected:
        assert (frame[column].to_numpy() == getattr(scan, column)).all()
    assert isinstance(frame, pandas.DataFrame)
