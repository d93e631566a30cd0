"""The package as the tests import it: every test of a file is skipped,
saying why, when the library was not built; any other failure to import
is a failure."""

import pytest


def import_powconv():
    try:
        import powconv
    except ImportError as failure:
        if type(failure).__name__ != "LibraryNotFound":
            raise
        pytest.skip(f"the powconv library was not built: {failure}", allow_module_level=True)
    return powconv
