"""Running the powconv program on copies of files, for the tests to compare
the package with: its --info --json, its output files, its failures."""

import json
import shutil
import subprocess
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
DATA = REPOSITORY / "tests" / "data"
# Every real instrument file, each with the parameter files beside it of its
# own base name (a GSAS file's wavelength comes from one).
INSTRUMENT_FOLDERS = (DATA / "instruments", DATA / "instruments-2")
PARAMETER_EXTENSIONS = (".prm", ".instprm")


def instrument_files():
    files = []
    for folder in INSTRUMENT_FOLDERS:
        files += sorted(path for path in folder.iterdir() if path.is_file() and path.suffix.lower() != ".md")
    return files


def parameter_files(source):
    """The parameter files beside `source` of its base name."""
    return sorted(path for path in source.parent.iterdir()
                  if path != source and path.stem == source.stem and path.suffix.lower() in PARAMETER_EXTENSIONS)


# Small files made here for what no real file shows: a file of two scans,
# one of two scans the second of which is refused (a scan of PHI), angles on
# no even grid.
FIXTURES = {
    "two.uxd": b"_FILEVERSION=2\n_SAMPLE='two'\n_START=5\n_STEPSIZE=0.5\n_2THETACOUNTS\n5.0 1\n5.5 2\n"
               b"_START=10\n_STEPSIZE=0.25\n_2THETACOUNTS\n10.0 7\n10.25 8\n10.5 9\n",
    "pole.uxd": b"_START=5\n_STEPSIZE=0.5\n_COUNTS\n1\n2\n_DRIVE='PHI'\n_START=0\n_STEPSIZE=5\n_COUNTS\n1\n",
    "uneven.xy": b"10.0 5\n10.1 6\n10.25 7\n10.3 8\n10.4 9\n",
}


def stage(source, folder):
    """Copies `source` (a path, or the name of a fixture above) and its
    parameter files into `folder`; the copy's path."""
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(source, str):
        (folder / source).write_bytes(FIXTURES[source])
        return folder / source
    for path in [source] + parameter_files(source):
        shutil.copyfile(path, folder / path.name)
    return folder / source.name


class Run:
    def __init__(self, completed):
        self.status = completed.returncode
        self.stdout = completed.stdout.decode("utf-8")
        self.stderr = completed.stderr.decode("utf-8")

    @property
    def lines(self):
        """The lines on standard error, without the program's name."""
        prefix = "powconv: "
        return [line[len(prefix):] if line.startswith(prefix) else line
                for line in self.stderr.splitlines() if line]

    @property
    def message(self):
        """The failure's line on standard error, without the program's name."""
        lines = [line for line in self.stderr.splitlines() if line]
        assert lines, f"status {self.status} and nothing on standard error"
        line = lines[-1]
        prefix = "powconv: "
        return line[len(prefix):] if line.startswith(prefix) else line


def run(program, arguments, cwd):
    return Run(subprocess.run([program, *map(str, arguments)], cwd=cwd, capture_output=True, timeout=300))


def info(program, name, cwd, kind=None):
    """The program's --info --json of one file: (the run, the object or None)."""
    result = run(program, ["--info", "--json", *(["-k", kind] if kind else []), name], cwd)
    objects = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
    return result, (objects[0] if objects else None)


def output_name(stem, scan_index, scans_in_file, extension):
    return f"{stem}_{scan_index}{extension}" if scans_in_file > 1 else f"{stem}{extension}"


def program_message(library_message, program_line):
    """Whether the library's message is the program's line: the same, or the
    same followed by a hint of the program's options ("; --step 0.017 puts
    ...", "; --wavelength gives it"), which a library caller has not."""
    if library_message == program_line:
        return True
    hint = program_line[len(library_message):]
    return program_line.startswith(library_message) and hint.startswith("; ") and " --" in hint
