"""Reading files, from a path or from bytes, into lists of scans."""

import ctypes
import os

from ._library import lib, text, encode_path, encode_word, FILE_P
from .errors import ReadError
from .scan import FileHandle, Scan


class ScanList(list):
    """The scans read from one file, in the file's order, with what the
    library said of the file: `path` (None for bytes), `kind` (the kind it
    was read as), `scans_in_file` (more than len() where scans were left
    out) and `notes` (lines about scans left out and records passed over)."""

    def __init__(self, scans, path, kind, scans_in_file, notes):
        super().__init__(scans)
        self.path = path
        self.kind = kind
        self.scans_in_file = scans_in_file
        self.notes = notes


def _scans(pointer, path):
    if not pointer:
        raise MemoryError("the library ran out of memory reading a file")
    file = FileHandle(pointer)
    status = lib.powconv_file_status(pointer)
    if status != 0:
        raise ReadError(text(lib.powconv_file_message(pointer)), status, path)
    # A file of several scans some of which were left out still gives the
    # others, as the program converts them; its notes say what was left out.
    notes = [text(lib.powconv_file_note(pointer, k)) for k in range(lib.powconv_file_note_count(pointer))]
    scans = [Scan(file, index) for index in range(lib.powconv_file_scan_count(pointer))]
    return ScanList(scans, path, text(lib.powconv_file_kind(pointer)), lib.powconv_file_scans_in_file(pointer), notes)


def read(path, kind=None):
    """The scans of the file at `path`; `kind` a kind word ("raw", "xrdml",
    ...) or None to tell the kind from the content. ReadError where the
    file cannot be read."""
    pointer = FILE_P()
    lib.powconv_read_path(encode_path(path), encode_word(kind), ctypes.byref(pointer))
    return _scans(pointer, path)


def _buffer(data):
    if data is None:
        return None, 0
    if not isinstance(data, bytes):
        data = bytes(memoryview(data))
    return data, len(data)


def read_bytes(data, name=None, kind=None, parameter_bytes=None):
    """The scans of a file's bytes held in memory. `name` names it in
    messages and gives the titles of scans whose file has none; a GSAS
    file's wavelength is looked for in the instrument parameter file beside
    `name` unless `parameter_bytes` gives that file's bytes."""
    data, size = _buffer(data)
    parameters, parameter_size = _buffer(parameter_bytes)
    pointer = FILE_P()
    lib.powconv_read_bytes(data, size, None if name is None else encode_path(name), encode_word(kind),
                           parameters, parameter_size, ctypes.byref(pointer))
    return _scans(pointer, None)


def kinds():
    """The words of the kinds of file the library reads."""
    return [text(lib.powconv_kind_word(k)) for k in range(lib.powconv_kind_count())]


def formats():
    """The words of the formats the library writes."""
    return [text(lib.powconv_format_word(k)) for k in range(lib.powconv_format_count())]


def format_extension(format):
    """The extension of a format's files, with its dot; ValueError for a
    word that names no format."""
    extension = lib.powconv_format_extension(encode_word(format))
    if extension is None:
        raise ValueError(f"{format!r} names no format; the formats are {', '.join(formats())}")
    return text(extension)
