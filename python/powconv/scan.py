"""A scan read from a file: its points as numpy arrays, what the file states
of it, and the library's processing and writing of it."""

import ctypes
import math
import os
import threading
import weakref
from typing import NamedTuple, Optional

import numpy as np

from . import _library
from ._library import lib, text, encode_path, encode_word
from .errors import PowconvError, ProcessError, WriteError

_NO_WAVELENGTH = 122


class Wavelengths(NamedTuple):
    """A scan's wavelengths in angstrom: K-alpha1, K-alpha2 and the ratio
    I(K-alpha2)/I(K-alpha1) (None where not known), and where they came
    from: "file", "title", "parameter file" or "given"."""

    alpha1: float
    alpha2: Optional[float]
    ratio: Optional[float]
    source: str


class Handle:
    """A library handle freed when the last Python object holding it goes,
    with a lock: the library takes one handle on one thread at a time."""

    def __init__(self, pointer, free):
        self.pointer = pointer
        self.lock = threading.Lock()
        self._finalizer = weakref.finalize(self, free, pointer)


class FileHandle(Handle):
    def __init__(self, pointer):
        super().__init__(pointer, lib.powconv_file_free)

    def scan(self, index):
        pointer = _library.SCAN_P()
        with self.lock:
            status = lib.powconv_file_scan(self.pointer, index, ctypes.byref(pointer))
        if status != 0 or not pointer:
            if pointer:
                lib.powconv_scan_free(pointer)
            raise MemoryError(f"the library could not copy scan {index + 1}: status {status}")
        return Handle(pointer, lib.powconv_scan_free)


def _formats_by_extension():
    table = {}
    for index in range(lib.powconv_format_count()):
        word = text(lib.powconv_format_word(index))
        extension = text(lib.powconv_format_extension(word.encode("utf-8")))
        # The first format of an extension is the one it stands for.
        table.setdefault(extension.lower(), word)
    return table


_extensions = None


def format_of_path(path):
    """The format word a path's extension names; ValueError where none does."""
    global _extensions
    if _extensions is None:
        _extensions = _formats_by_extension()
    extension = os.path.splitext(os.fspath(path))[1]
    if isinstance(extension, bytes):
        extension = extension.decode("utf-8", "surrogateescape")
    word = _extensions.get(extension.lower())
    if word is None:
        raise ValueError(f"{os.fspath(path)!s}: the extension {extension!r} names no format; "
                         f"give one of {', '.join(sorted(set(_extensions.values())))}")
    return word


class Scan:
    """One scan of a file.

    A Scan does not change: process() and with_wavelength() give a new one.
    Its arrays are read-only numpy float64 copies, owned by Python; they are
    copied out of the library when first asked for.
    """

    def __init__(self, file, index, history=(), handle=None):
        # The file's handle is kept so that a new scan can be made from the
        # same points: process() and with_wavelength() copy the scan afresh
        # from it and make the same changes again, then their own.
        self._file = file
        self._file_index = index
        self._history = history
        if handle is None:
            handle = file.scan(index)
            for change in history:
                self._apply(handle, change)
        self._handle = handle
        self._arrays = {}
        pointer = handle.pointer
        self.title = text(lib.powconv_scan_title(pointer))
        self.kind = text(lib.powconv_scan_kind(pointer))
        self.index = lib.powconv_scan_index(pointer)
        self.points = lib.powconv_scan_points(pointer)
        self.uneven = bool(lib.powconv_scan_is_uneven(pointer))
        self._has_errors = bool(lib.powconv_scan_has_errors(pointer))
        self.wavelengths = self._read_wavelengths()
        self.metadata = self._read_metadata()

    # ---- what the scan holds ----

    def _read_wavelengths(self):
        values = []
        for which in (1, 2, 3):
            value = ctypes.c_double()
            status = lib.powconv_scan_wavelength(self._handle.pointer, which, ctypes.byref(value))
            values.append(value.value if status == 0 else None)
        if values[0] is None:
            return None
        return Wavelengths(values[0], values[1], values[2], text(lib.powconv_scan_wavelength_source(self._handle.pointer)))

    def _read_metadata(self):
        pointer = self._handle.pointer
        metadata = {}
        for index in range(lib.powconv_scan_metadata_count(pointer)):
            key = text(lib.powconv_scan_metadata_key(pointer, index))
            value = text(lib.powconv_scan_metadata_value(pointer, index))
            if key == "time_per_step":
                try:
                    value = float(value)
                except ValueError:
                    pass
            metadata[key] = value
        return metadata

    def _fill(self, call, *arguments):
        values = np.empty(self.points, dtype=np.float64)
        out = values.ctypes.data_as(ctypes.POINTER(ctypes.c_double))
        with self._handle.lock:
            status = call(self._handle.pointer, *arguments, out, self.points)
            message = text(lib.powconv_scan_message(self._handle.pointer)) if status else ""
        if status != 0:
            raise PowconvError(message or f"status {status}", status)
        values.flags.writeable = False
        return values

    def _array(self, name, call):
        values = self._arrays.get(name)
        if values is None:
            values = self._arrays[name] = self._fill(call)
        return values

    @property
    def two_theta(self):
        """The angles, in degrees 2-theta."""
        return self._array("two_theta", lib.powconv_scan_two_theta)

    @property
    def intensity(self):
        """The intensities."""
        return self._array("intensity", lib.powconv_scan_intensity)

    @property
    def error(self):
        """Each intensity's error where the file gives them, else None."""
        if not self._has_errors:
            return None
        return self._array("error", lib.powconv_scan_errors)

    def __len__(self):
        return self.points

    def __repr__(self):
        return (f"<powconv.Scan {self.index} of kind {self.kind}, {self.points} points"
                f"{', uneven' if self.uneven else ''}, title {self.title!r}>")

    def _axis(self, axis, wavelength):
        if wavelength is None:
            wavelength = 0.0
        elif not (wavelength > 0 and math.isfinite(wavelength)):
            raise ValueError(f"a wavelength is a number of angstrom above 0, not {wavelength!r}")
        return self._fill(lib.powconv_scan_axis, axis.encode("ascii"), float(wavelength))

    def d(self, wavelength=None):
        """The points' d-spacings in angstrom, from `wavelength` or the
        scan's K-alpha1 (ValueError when it has none)."""
        return self._axis("d", wavelength)

    def q(self, wavelength=None):
        """The points' Q in inverse angstrom, from `wavelength` or the scan's
        K-alpha1 (ValueError when it has none)."""
        return self._axis("q", wavelength)

    def to_pandas(self):
        """A pandas DataFrame of the columns two_theta, intensity and, where
        the file gives it, error."""
        import pandas

        columns = {"two_theta": self.two_theta, "intensity": self.intensity}
        if self.error is not None:
            columns["error"] = self.error
        return pandas.DataFrame(columns)

    # ---- writing ----

    def to_bytes(self, format, axis=None):
        """The scan as a file of `format` ("xy", "gsas", ...), its first
        column on `axis` ("2theta", "d", "q") for the formats that follow
        one; WriteError where the format cannot hold it."""
        data = ctypes.c_char_p()
        size = ctypes.c_size_t()
        with self._handle.lock:
            status = lib.powconv_scan_write_bytes(self._handle.pointer, encode_word(format), encode_word(axis),
                                                  ctypes.byref(data), ctypes.byref(size))
            if status != 0:
                raise WriteError(text(lib.powconv_scan_message(self._handle.pointer)), status)
            return ctypes.string_at(data, size.value)

    def write(self, path, format=None, axis=None):
        """Writes the scan to `path` as `format` (None: the format the
        path's extension names), replacing an old file whole or not at all."""
        if format is None:
            format = format_of_path(path)
        with self._handle.lock:
            status = lib.powconv_scan_write_path(self._handle.pointer, encode_word(format), encode_word(axis),
                                                 encode_path(path))
            if status != 0:
                raise WriteError(text(lib.powconv_scan_message(self._handle.pointer)), status, path)

    # ---- new scans from this one ----

    @staticmethod
    def _apply(handle, change):
        what, arguments = change
        if what == "steps":
            status = lib.powconv_scan_process(handle.pointer, ctypes.byref(arguments))
            failure = ProcessError
        else:
            status = lib.powconv_scan_set_wavelengths(handle.pointer, *arguments)
            failure = PowconvError
        if status != 0:
            raise failure(text(lib.powconv_scan_message(handle.pointer)), status)

    def _changed(self, change):
        return Scan(self._file, self._file_index, self._history + (change,))

    def process(self, constant=None, factor=None, step=None, group=None):
        """A new scan: `constant` added to every intensity, then multiplied
        by `factor`, put on a new grid of `step` degrees, then summed in
        groups of `group` points, as the powconv program does in that order.
        ProcessError where a step would leave fewer than 2 points."""
        steps = _library.Steps()
        if constant is not None:
            steps.has_constant, steps.constant = 1, constant
        if factor is not None:
            steps.has_factor, steps.factor = 1, factor
        if step is not None:
            if not (step > 0 and math.isfinite(step)):
                raise ValueError(f"a step is a number above 0, not {step!r}")
            steps.has_new_step, steps.new_step = 1, step
        if group is not None:
            if isinstance(group, bool) or int(group) != group or not 1 <= group <= 2**31 - 1:
                raise ValueError(f"a group is a whole number of points above 0, not {group!r}")
            steps.group_size = int(group)
        return self._changed(("steps", steps))

    def with_wavelength(self, alpha1, alpha2=None, ratio=None):
        """A new scan with these wavelengths in angstrom in place of the
        file's (alpha1 None: with none)."""
        if alpha1 is None:
            return self._changed(("wavelengths", (0.0, 0.0, 0.0)))
        for name, value in (("alpha1", alpha1), ("alpha2", alpha2), ("ratio", ratio)):
            if value is not None and not (value > 0 and math.isfinite(value)):
                raise ValueError(f"{name} is a number above 0, not {value!r}")
        return self._changed(("wavelengths", (float(alpha1), float(alpha2 or 0.0), float(ratio or 0.0))))
