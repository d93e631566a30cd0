"""Inputs the library refuses: each a ReadError with the program's message
and status, whether read from a path or from bytes."""

import sys

import pytest

from program_runs import DATA, info
from package_under_test import import_powconv

powconv = import_powconv()


def half_of(name):
    data = (DATA / "instruments" / name).read_bytes()
    return data[: len(data) // 2]


def damaged_at(name, offset):
    data = bytearray((DATA / "instruments" / name).read_bytes())
    data[offset:offset + 64] = bytes(64)
    return bytes(data)


# (case, file name, its bytes (None: no file), kind word)
BAD_INPUTS = [
    ("missing file", "absent.raw", None, None),
    ("empty", "empty.xy", b"", None),
    ("empty, of a kind", "empty.raw", b"", "raw"),
    ("kind that does not fit", "Cu3Au-1.raw", (DATA / "instruments" / "Cu3Au-1.raw").read_bytes(), "xrdml"),
    ("text of no kind", "notes.txt", b"no numbers here\r\nnor here\r\n", None),
    ("zip cut short", "TiOF.brml", half_of("TiOF.brml"), None),
    # 140000 lies in the compressed data of the member that holds the points.
    ("zip member damaged", "TiOF.brml", damaged_at("TiOF.brml", 140000), None),
    ("zip directory damaged", "TiOF.brml", damaged_at("TiOF.brml", 170960), None),
    ("zip of a kind cut short", "scan.rasx", half_of("JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx"), "rasx"),
]


def exit_status(status):
    return status if sys.platform == "win32" else status & 0xFF


@pytest.mark.parametrize("case, name, data, kind", BAD_INPUTS, ids=[case[0] for case in BAD_INPUTS])
def test_a_bad_input_is_refused_as_the_program_refuses_it(program, tmp_path, monkeypatch, case, name, data, kind):
    monkeypatch.chdir(tmp_path)
    if data is not None:
        (tmp_path / name).write_bytes(data)
    result, shown = info(program, name, tmp_path, kind)
    assert shown is None and result.status != 0, f"the program read {name}: {result.stdout}"
    expected = (result.message, result.status)

    with pytest.raises(powconv.ReadError) as caught:
        powconv.read(name, kind=kind)
    assert (str(caught.value), exit_status(caught.value.status), caught.value.path) == expected + (name,)
    assert isinstance(caught.value, ValueError)
    if data is not None:
        with pytest.raises(powconv.ReadError) as caught:
            powconv.read_bytes(data, name=name, kind=kind)
        assert (str(caught.value), exit_status(caught.value.status), caught.value.path) == expected + (None,)


def test_a_word_that_names_no_kind_is_refused(tmp_path):
    copy = tmp_path / "Cu3Au-1.raw"
    copy.write_bytes((DATA / "instruments" / "Cu3Au-1.raw").read_bytes())
    with pytest.raises(powconv.ReadError, match="nonsense"):
        powconv.read(copy, kind="nonsense")
