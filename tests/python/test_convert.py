"""Batches: convert() writes the files the program writes, under its names,
the same on one thread or four, and never over a file it reads."""

import pytest

from program_runs import DATA, instrument_files, program_message, run, stage
from package_under_test import import_powconv

powconv = import_powconv()

FORMATS = ["xy", "xye", "gsas", "cif"]


def contents(folder):
    return {path.name: path.read_bytes() for path in sorted(folder.iterdir()) if path.is_file()}


@pytest.fixture
def batch(program, tmp_path):
    """Every instrument file the program converts and a file of two scans,
    staged, with the outputs the program writes of them in a folder of its own."""
    inputs = tmp_path / "in"
    names = []
    for source in instrument_files() + ["two.uxd"]:
        copy = stage(source, inputs)
        if run(program, ["--info", copy.name], inputs).status == 0:
            names.append(copy.name)
    expected = tmp_path / "program"
    result = run(program, ["-q", "-F", ",".join(FORMATS), "-d", expected, *names], inputs)
    # Files without a wavelength are partly converted: no .cif.
    assert result.status in (0, 122), result.stderr
    return inputs, names, contents(expected), result.lines


def test_one_thread_or_four_write_the_programs_files(batch, tmp_path, monkeypatch):
    inputs, names, expected, refusals = batch
    assert refusals, "no file of the batch lacks a wavelength: the .cif refused is not shown"
    monkeypatch.chdir(inputs)
    for jobs in (1, 4):
        out = tmp_path / f"jobs-{jobs}"
        results = powconv.convert(names, FORMATS, out_dir=out, jobs=jobs)
        assert [result.path for result in results] == names
        # The program writes its lines as its threads finish the names.
        lines = sorted(line for result in results if result.error for line in result.error.splitlines())
        assert len(lines) == len(refusals) and all(map(program_message, lines, sorted(refusals))), (lines, refusals)
        assert {result.status for result in results} == {0, 122}
        assert sorted(name for result in results for name in result.written) == \
            sorted(str(out / name) for name in expected)
        assert contents(out) == expected, f"jobs={jobs}"


def test_outputs_go_beside_each_file_by_default(tmp_path):
    copy = stage(DATA / "instruments" / "Cu3Au-1.raw", tmp_path)
    [result] = powconv.convert([copy], "xy,CIF")
    assert result == (str(copy), [str(tmp_path / "Cu3Au-1.xy"), str(tmp_path / "Cu3Au-1.cif")], None, 0)
    assert (tmp_path / "Cu3Au-1.xy").read_bytes() == powconv.read(copy)[0].to_bytes("xy")


def test_no_file_the_batch_reads_is_overwritten(program, tmp_path):
    # An instrument's s.raw beside the s.xy it exported: each one's .xy is a
    # file the batch reads.
    raw = stage(DATA / "instruments" / "Cu3Au-1.raw", tmp_path)
    raw = raw.rename(tmp_path / "s.raw")
    columns = (DATA / "instruments" / "example_ocx.xy").read_bytes()
    (tmp_path / "s.xy").write_bytes(columns)
    before = contents(tmp_path)
    expected = run(program, ["-q", "-F", "xy", "s.raw", "s.xy"], tmp_path)

    results = powconv.convert([raw, tmp_path / "s.xy"], ["xy"], jobs=2)
    assert [(result.written, result.status) for result in results] == [([], 117), ([], 117)]
    assert "would overwrite" in results[0].error
    assert contents(tmp_path) == before
    assert expected.status == 117

    # Into another folder the first is written, the second would write the
    # same file and is refused.
    out = tmp_path / "out"
    results = powconv.convert([raw, tmp_path / "s.xy"], ["xy"], out_dir=out, jobs=2)
    assert [(len(result.written), result.status) for result in results] == [(1, 0), (0, 119)]
    assert "would be written by" in results[1].error
    assert contents(out) == {"s.xy": powconv.read(raw)[0].to_bytes("xy")}
    assert contents(tmp_path) == before


def test_a_file_that_fails_gets_nothing_written_and_the_others_convert(program, tmp_path):
    good = stage(DATA / "instruments" / "Cu3Au-1.raw", tmp_path)
    damaged = tmp_path / "damaged.brml"
    damaged.write_bytes((DATA / "instruments" / "TiOF.brml").read_bytes()[:3000])
    # The fixed layout of .rit needs an even grid: a file of uneven angles is
    # refused whole, its .xy not written either.
    uneven = stage("uneven.xy", tmp_path)
    refused = run(program, ["-q", "-F", "xy,rit", uneven.name], tmp_path)
    out = tmp_path / "out"

    results = powconv.convert([damaged, uneven, good], ["xy", "rit"], out_dir=out)
    assert results[0].written == [] and results[0].status == run(program, ["--info", damaged.name], tmp_path).status
    assert (results[1].written, results[1].status) == ([], refused.status)
    assert results[2].error is None and len(results[2].written) == 2
    assert sorted(contents(out)) == ["Cu3Au-1.rit", "Cu3Au-1.xy"]


def test_a_format_word_that_names_nothing_is_refused_before_anything_is_read(tmp_path):
    copy = stage(DATA / "instruments" / "Cu3Au-1.raw", tmp_path)
    with pytest.raises(ValueError, match="nonsense"):
        powconv.convert([copy], ["xy", "nonsense"])
    with pytest.raises(ValueError):
        powconv.convert([copy], ["xy"], jobs=0)
    assert sorted(path.name for path in tmp_path.iterdir()) == ["Cu3Au-1.raw"]


def test_a_scan_left_out_leaves_the_others_written(program, tmp_path, monkeypatch):
    copy = stage("pole.uxd", tmp_path / "in")
    monkeypatch.chdir(copy.parent)
    expected = run(program, ["-F", "xy", "-d", tmp_path / "program", copy.name], copy.parent)
    [result] = powconv.convert([copy.name], ["xy"], out_dir=tmp_path / "out")
    assert (result.written, result.status) == ([str(tmp_path / "out" / "pole_1.xy")], expected.status)
    assert result.error == expected.message
    assert contents(tmp_path / "out") == contents(tmp_path / "program")
