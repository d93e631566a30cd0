"""The failures the package raises, each carrying the library's status."""


class PowconvError(ValueError):
    """A call of the library that failed.

    str() is the library's message ("FILE: what is wrong"); `status` is the
    status the powconv program ends with for the same failure; `path` is the
    file concerned, or None where there is none (bytes read or made in memory).
    """

    def __init__(self, message, status, path=None):
        super().__init__(message)
        self.status = status
        self.path = path


class ReadError(PowconvError):
    """A file that could not be read: missing, damaged, of another kind ..."""


class WriteError(PowconvError):
    """A scan that could not be written: a format that cannot hold it, no
    wavelength where the format needs one, a file that could not be made."""


class ProcessError(PowconvError):
    """A processing step refused: it would leave fewer than 2 points, or too many."""
