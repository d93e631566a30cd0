"""powconv: reading, processing and writing X-ray and neutron powder
patterns through the powconv library.

    import powconv
    scan = powconv.read("Cu3Au-1.raw")[0]
    scan.two_theta, scan.intensity, scan.d()
    scan.process(step=0.05).write("Cu3Au-1.xye")
"""

from ._library import lib as _lib, text as _text
from .convert import ConvertResult, convert
from .errors import PowconvError, ProcessError, ReadError, WriteError
from .reading import ScanList, format_extension, formats, kinds, read, read_bytes
from .scan import Scan, Wavelengths

__version__ = _text(_lib.powconv_library_version())

__all__ = [
    "ConvertResult", "PowconvError", "ProcessError", "ReadError", "Scan", "ScanList", "Wavelengths",
    "WriteError", "convert", "format_extension", "formats", "kinds", "read", "read_bytes",
]
