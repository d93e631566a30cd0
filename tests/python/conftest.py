"""Where the tests find the library, the program and the instrument files.

The build sets POWCONV_LIBRARY (the built libpowconv.so.1 or powconv.dll)
and POWCONV_BINARY (the built powconv program); without them the build
folder beside the sources is looked in. Each test file imports the package
through package_under_test.py, so that every test is skipped, saying why,
when the library was not built; a missing program is a failure, since the
tests compare the package with it.
"""

import os
import sys
from pathlib import Path

import pytest

REPOSITORY = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPOSITORY / "python"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

_windows = sys.platform == "win32"
# Only the library named here is loaded, never one installed elsewhere: a
# missing build makes the import fail, and the tests are skipped.
os.environ.setdefault("POWCONV_LIBRARY",
                      str(REPOSITORY / "build" / ("powconv.dll" if _windows else "libpowconv.so.1")))
_binary = os.environ.get("POWCONV_BINARY") or str(REPOSITORY / "build" / ("powconv.exe" if _windows else "powconv"))


@pytest.fixture(scope="session")
def program():
    if not os.path.isfile(_binary):
        pytest.fail(f"the powconv program was not built: no {_binary} (set POWCONV_BINARY to its full path)")
    return _binary
