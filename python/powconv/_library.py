"""Finding and loading the powconv C library, and the types of its calls.

The library is looked for, in this order: the full path in the environment
variable POWCONV_LIBRARY; the library beside this package, where a wheel or
an installer puts it; the system's own search (ctypes.util.find_library,
then the soname). Every call is declared here with its argument and result
types, so that ctypes never guesses an int where a pointer or size is meant.
"""

import ctypes
import ctypes.util
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))

if sys.platform == "win32":
    _beside = ("powconv.dll",)
    _soname = "powconv.dll"
elif sys.platform == "darwin":
    _beside = ("libpowconv.1.dylib", "libpowconv.dylib")
    _soname = "libpowconv.1.dylib"
else:
    _beside = ("libpowconv.so.1", "libpowconv.so")
    _soname = "libpowconv.so.1"


class _File(ctypes.Structure):
    """powconv_file, never looked into."""


class _Scan(ctypes.Structure):
    """powconv_scan, never looked into."""


class Steps(ctypes.Structure):
    """powconv_steps: the processing steps, each with a flag saying it is given."""

    _fields_ = [
        ("has_constant", ctypes.c_int),
        ("constant", ctypes.c_float),
        ("has_factor", ctypes.c_int),
        ("factor", ctypes.c_float),
        ("has_new_step", ctypes.c_int),
        ("new_step", ctypes.c_float),
        ("group_size", ctypes.c_int32),
    ]


FILE_P = ctypes.POINTER(_File)
SCAN_P = ctypes.POINTER(_Scan)
_status = ctypes.c_uint32
_text = ctypes.c_char_p
_size = ctypes.c_size_t
_doubles = ctypes.POINTER(ctypes.c_double)

# name: (result type, argument types)
_calls = {
    "powconv_interface_version": (ctypes.c_int, []),
    "powconv_library_version": (_text, []),
    "powconv_kind_count": (_size, []),
    "powconv_kind_word": (_text, [_size]),
    "powconv_format_count": (_size, []),
    "powconv_format_word": (_text, [_size]),
    "powconv_format_extension": (_text, [_text]),
    "powconv_read_path": (_status, [_text, _text, ctypes.POINTER(FILE_P)]),
    "powconv_read_bytes": (_status, [ctypes.c_void_p, _size, _text, _text, ctypes.c_void_p, _size,
                                     ctypes.POINTER(FILE_P)]),
    "powconv_file_status": (_status, [FILE_P]),
    "powconv_file_message": (_text, [FILE_P]),
    "powconv_file_kind": (_text, [FILE_P]),
    "powconv_file_scan_count": (_size, [FILE_P]),
    "powconv_file_scans_in_file": (_size, [FILE_P]),
    "powconv_file_note_count": (_size, [FILE_P]),
    "powconv_file_note": (_text, [FILE_P, _size]),
    "powconv_file_scan": (_status, [FILE_P, _size, ctypes.POINTER(SCAN_P)]),
    "powconv_file_free": (None, [FILE_P]),
    "powconv_scan_message": (_text, [SCAN_P]),
    "powconv_scan_title": (_text, [SCAN_P]),
    "powconv_scan_kind": (_text, [SCAN_P]),
    "powconv_scan_index": (_size, [SCAN_P]),
    "powconv_scan_points": (_size, [SCAN_P]),
    "powconv_scan_has_errors": (ctypes.c_int, [SCAN_P]),
    "powconv_scan_is_uneven": (ctypes.c_int, [SCAN_P]),
    "powconv_scan_two_theta": (_status, [SCAN_P, _doubles, _size]),
    "powconv_scan_intensity": (_status, [SCAN_P, _doubles, _size]),
    "powconv_scan_errors": (_status, [SCAN_P, _doubles, _size]),
    "powconv_scan_axis": (_status, [SCAN_P, _text, ctypes.c_double, _doubles, _size]),
    "powconv_scan_wavelength": (_status, [SCAN_P, ctypes.c_int, ctypes.POINTER(ctypes.c_double)]),
    "powconv_scan_wavelength_source": (_text, [SCAN_P]),
    "powconv_scan_set_wavelengths": (_status, [SCAN_P, ctypes.c_double, ctypes.c_double, ctypes.c_double]),
    "powconv_scan_metadata_count": (_size, [SCAN_P]),
    "powconv_scan_metadata_key": (_text, [SCAN_P, _size]),
    "powconv_scan_metadata_value": (_text, [SCAN_P, _size]),
    "powconv_scan_process": (_status, [SCAN_P, ctypes.POINTER(Steps)]),
    "powconv_scan_add": (_status, [SCAN_P, SCAN_P, ctypes.POINTER(ctypes.c_float)]),
    "powconv_scan_write_bytes": (_status, [SCAN_P, _text, _text, ctypes.POINTER(ctypes.c_char_p),
                                           ctypes.POINTER(_size)]),
    "powconv_scan_write_path": (_status, [SCAN_P, _text, _text, _text]),
    "powconv_scan_free": (None, [SCAN_P]),
}

# The interface version these declarations are written for.
INTERFACE_VERSION = 1


def _candidates():
    """The places to try, in order, each a path or a name for the loader."""
    given = os.environ.get("POWCONV_LIBRARY")
    if given:
        # A path given on purpose is the only one tried: falling back to
        # another library would hide a mistake in it.
        return [given]
    places = [os.path.join(_here, name) for name in _beside if os.path.exists(os.path.join(_here, name))]
    found = ctypes.util.find_library("powconv")
    if found:
        places.append(found)
    places.append(_soname)
    return places


def _open(place):
    if sys.platform == "win32" and os.path.isabs(place):
        # The DLLs the library needs (the C++ runtime) lie beside it.
        os.add_dll_directory(os.path.dirname(place))
    return ctypes.CDLL(place)


class LibraryNotFound(ImportError):
    """The library could not be loaded: the package cannot work without it."""


def load():
    """The loaded library with every call declared; LibraryNotFound where
    none is found or it is of another interface version."""
    tried = []
    for place in _candidates():
        try:
            library = _open(place)
        except OSError as failure:
            tried.append(f"{place} ({failure})")
            continue
        for name, (result, arguments) in _calls.items():
            try:
                call = getattr(library, name)
            except AttributeError:
                raise LibraryNotFound(f"{place} is no powconv library of this interface: it lacks {name}") from None
            call.restype = result
            call.argtypes = arguments
        version = library.powconv_interface_version()
        if version != INTERFACE_VERSION:
            raise LibraryNotFound(f"{place}: the powconv library's interface is version {version}, "
                          f"this package needs version {INTERFACE_VERSION}")
        return library
    raise LibraryNotFound("the powconv library was not found; set POWCONV_LIBRARY to its full path. Tried: "
                  + "; ".join(tried))


lib = load()


def text(value):
    """A text the library returned (UTF-8, may be NULL) as str."""
    return "" if value is None else value.decode("utf-8", "replace")


def encode_path(path):
    """A path as the library takes it: UTF-8 bytes (or the bytes given, on POSIX)."""
    path = os.fspath(path)
    if isinstance(path, bytes):
        return path
    # surrogateescape brings back the bytes of a POSIX name that is not UTF-8.
    return path.encode("utf-8", "surrogateescape")


def encode_word(word):
    """A kind, format or axis word as the library takes it, None as NULL."""
    return None if word is None else str(word).encode("utf-8")
