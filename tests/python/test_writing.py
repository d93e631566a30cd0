"""Writing: the bytes of each format are the program's file; processing and
wavelengths give what the program's options give; d and Q are the program's."""

import json
import sys

import pytest

from program_runs import DATA, program_message, run, stage
from package_under_test import import_powconv

powconv = import_powconv()

FORMATS = ["rit", "uxd", "rig", "udf", "xy", "xye", "gsas", "fxye", "instprm", "cif", "svg"]
# Even and uneven angles, errors given or not, one wavelength, two, none.
WRITTEN_FILES = ["Cu3Au-1.raw", "2amino.gda", "Scan_C1.xrdml", "TiOF.brml", "example_ocx.xy", "BT86_.UXD"]


def exit_status(status):
    return status if sys.platform == "win32" else status & 0xFF


def source(name):
    return DATA / "instruments" / name


def program_output(program, folder, name, arguments, extension):
    """The file the program writes of `name` in `folder` with `arguments`
    (into the folder "program" there), or its failure."""
    result = run(program, ["-q", "-d", "program", *arguments, name], folder)
    if result.status != 0:
        return None, result
    stem = name.rsplit(".", 1)[0]
    return (folder / "program" / (stem + extension)).read_bytes(), result


def test_the_formats_are_those_the_program_writes():
    assert sorted(powconv.formats()) == sorted(FORMATS)
    assert powconv.format_extension("gsas") == ".gsa"
    with pytest.raises(ValueError, match="nonsense"):
        powconv.format_extension("nonsense")


@pytest.mark.parametrize("fmt", FORMATS)
@pytest.mark.parametrize("name", WRITTEN_FILES)
def test_the_bytes_of_a_format_are_the_programs_file(program, tmp_path, monkeypatch, name, fmt):
    copy = stage(source(name), tmp_path)
    monkeypatch.chdir(tmp_path)
    written, result = program_output(program, tmp_path, copy.name, ["-F", fmt], powconv.format_extension(fmt))
    scan = powconv.read(copy.name)[0]
    if written is None:
        with pytest.raises(powconv.WriteError) as caught:
            scan.to_bytes(fmt)
        assert exit_status(caught.value.status) == result.status
        assert program_message(str(caught.value), result.message), (str(caught.value), result.message)
    else:
        assert scan.to_bytes(fmt) == written


def test_write_takes_the_format_from_the_extension_and_replaces_an_old_file(program, tmp_path, monkeypatch):
    copy = stage(source("2amino.gda"), tmp_path / "in")
    monkeypatch.chdir(copy.parent)
    written, _ = program_output(program, copy.parent, copy.name, ["-F", "gsas"], ".gsa")
    scan = powconv.read(copy.name)[0]
    target = tmp_path / "out.GSA"
    target.write_bytes(b"old")
    scan.write(target)
    assert target.read_bytes() == written
    scan.write(tmp_path / "as-xy.txt", format="xy")
    assert (tmp_path / "as-xy.txt").read_bytes() == scan.to_bytes("xy")
    assert sorted(path.name for path in tmp_path.iterdir()) == ["as-xy.txt", "in", "out.GSA"]

    with pytest.raises(ValueError, match="names no format"):
        scan.write(tmp_path / "out.unknown")
    missing = tmp_path / "no such folder" / "out.xy"
    with pytest.raises(powconv.WriteError) as caught:
        scan.write(missing)
    assert caught.value.path == missing and caught.value.status != 0 and str(caught.value)


# (case, keyword arguments of process(), the program's options)
STEPS = [
    ("constant", {"constant": 10.5}, ["-c", "10.5"]),
    ("factor", {"factor": 0.1}, ["-f", "0.1"]),
    ("new step", {"step": 0.05}, ["-s", "0.05"]),
    ("new step finer", {"step": 0.0125}, ["-s", "0.0125"]),
    ("groups", {"group": 3}, ["-g", "3"]),
    ("all in order", {"constant": -2, "factor": 1.5, "step": 0.03, "group": 2},
     ["-c", "-2", "-f", "1.5", "-s", "0.03", "-g", "2"]),
]


@pytest.mark.parametrize("name", ["Cu3Au-1.raw", "2amino.gda"])
@pytest.mark.parametrize("case, steps, options", STEPS, ids=[case[0] for case in STEPS])
def test_processing_gives_the_programs_file(program, tmp_path, monkeypatch, name, case, steps, options):
    copy = stage(source(name), tmp_path)
    monkeypatch.chdir(tmp_path)
    written, result = program_output(program, tmp_path, copy.name, [*options, "-F", "xye"], ".xye")
    assert written is not None, result.stderr
    scan = powconv.read(copy.name)[0]
    processed = scan.process(**steps)
    assert processed.to_bytes("xye") == written
    # The scan processed is left as it was.
    assert scan.to_bytes("xye") == powconv.read(copy)[0].to_bytes("xye")
    assert len(processed.intensity) == processed.points


def test_processing_refused_leaves_a_failure_and_no_scan(program, tmp_path):
    copy = stage(source("Cu3Au-1.raw"), tmp_path)
    result = run(program, ["-q", "-g", "5000", "-F", "xy", copy.name], tmp_path)
    scan = powconv.read(copy)[0]
    with pytest.raises(powconv.ProcessError) as caught:
        scan.process(group=5000)
    assert exit_status(caught.value.status) == result.status == 123
    for bad in ({"step": 0}, {"step": -1}, {"group": 0}, {"group": 1.5}):
        with pytest.raises(ValueError):
            scan.process(**bad)


def axis_texts(path):
    return [line.split()[0] for line in path.read_text(encoding="ascii").splitlines()
            if line.strip() and not line.startswith("#")]


@pytest.mark.parametrize("axis", ["d", "q"])
@pytest.mark.parametrize("name, wavelength", [("Scan_C1.xrdml", None), ("Cu3Au-1.raw", None), ("example_ocx.xy", 0.7093)])
def test_d_and_q_are_the_programs(program, tmp_path, monkeypatch, name, wavelength, axis):
    copy = stage(source(name), tmp_path)
    monkeypatch.chdir(tmp_path)
    options = ["--axis", axis, "-F", "xy"] + (["--wavelength", str(wavelength)] if wavelength else [])
    written, result = program_output(program, tmp_path, copy.name, options, ".xy")
    assert written is not None, result.stderr
    scan = powconv.read(copy.name)[0]
    values = scan.d(wavelength) if axis == "d" else scan.q(wavelength)
    texts = axis_texts(tmp_path / "program" / (copy.stem + ".xy"))
    if len(texts) == scan.points + 1:
        texts = texts[1:]  # a title line of one word
    assert len(texts) == scan.points
    shown = [f"{value:.{len(text.split('.')[1]) if '.' in text else 0}f}" for value, text in zip(values, texts)]
    if shown != texts:
        # The program may write the points in the order of the axis.
        shown = [f"{value:.{len(text.split('.')[1]) if '.' in text else 0}f}"
                 for value, text in zip(values[::-1], texts)]
    assert shown == texts
    if wavelength:
        with_light = scan.with_wavelength(wavelength)
        assert with_light.to_bytes("xy", axis=axis) == written
        assert with_light.wavelengths == (wavelength, None, None, "given")


def test_a_scan_without_a_wavelength_has_no_d_until_given_one(tmp_path):
    copy = stage(source("example_ocx.xy"), tmp_path)
    scan = powconv.read(copy)[0]
    assert scan.wavelengths is None
    for axis in (scan.d, scan.q):
        with pytest.raises(ValueError) as caught:
            axis()
        assert caught.value.status == 122
    with pytest.raises(powconv.WriteError) as caught:
        scan.to_bytes("xy", axis="d")
    assert caught.value.status == 122
    given = scan.with_wavelength(1.5406, 1.5444, 0.5)
    assert given.wavelengths == (1.5406, 1.5444, 0.5, "given")
    assert given.d()[0] == pytest.approx(1.5406 / (2 * 0.0436193873653360))  # sin(2.5 degrees)
    assert given.with_wavelength(None).wavelengths is None
    for bad in ({"alpha1": 0}, {"alpha1": -1.0}, {"alpha1": 1.5, "alpha2": float("nan")}):
        with pytest.raises(ValueError):
            scan.with_wavelength(**bad)


def test_a_wavelength_given_writes_as_the_programs_anode(program, tmp_path, monkeypatch):
    copy = stage(source("example_ocx.xy"), tmp_path)
    monkeypatch.chdir(tmp_path)
    written, _ = program_output(program, tmp_path, copy.name, ["--wavelength", "Cu", "-F", "cif"], ".cif")
    light = run(program, ["--info", "--json", "--wavelength", "Cu", copy.name], tmp_path)
    given = json.loads(light.stdout)["scans"][0]["wavelength"]
    scan = powconv.read(copy.name)[0].with_wavelength(given["alpha1"], given["alpha2"], given["ratio"])
    assert scan.to_bytes("cif") == written
