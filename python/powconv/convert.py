"""Converting many files at once on a pool of threads, as the powconv
program's command line does: every file read first, every output named and
claimed before any is written, then each file's outputs written."""

import concurrent.futures
import os
import stat
import sys
from typing import List, NamedTuple, Optional

from .errors import PowconvError, WriteError
from .reading import format_extension, read

# The program's statuses for the refusals made here, and for a file some of
# whose scans were left out.
SCANS_LEFT_OUT = 115
OVERWRITES_INPUT = 117
# A format that cannot hold a scan, or that needs a wavelength the scan has
# not: that file is left out and the others written.
LEFT_OUT_ALONE = (121, 122)
SAME_OUTPUTS = 119


class ConvertResult(NamedTuple):
    """What convert() did with one file: the path given, the files written
    (in order: each scan, each format), and the failure's message and status
    (None and 0 where there was none). Nothing is written for a file that
    failed; a file partly converted (a scan refused, 115; a format that
    cannot hold a scan, 121, or needs a wavelength it has not, 122) has the
    others written, and the lines about those left out as its error."""

    path: str
    written: List[str]
    error: Optional[str]
    status: int = 0


def _identity(path):
    """What makes two names one file: an existing file's device and number,
    else its folder's identity and its own name (without case on Windows)."""
    try:
        info = os.stat(path)
        if not stat.S_ISDIR(info.st_mode):
            return ("file", info.st_dev, info.st_ino)
    except OSError:
        pass
    folder, name = os.path.split(os.path.abspath(path))
    try:
        info = os.stat(folder)
        where = ("folder", info.st_dev, info.st_ino)
    except OSError:
        where = ("path", os.path.normcase(folder))
    return where + (os.path.normcase(name),)


def _outputs(path, scans, formats, extensions, out_dir):
    """The files a file's scans are written to: NAME.ext, or NAME_K.ext for
    each scan K of a file of several, beside the file or in out_dir."""
    folder, base = os.path.split(path)
    name = os.path.splitext(base)[0]
    if out_dir is not None:
        folder = out_dir
    several = scans.scans_in_file > 1 or len(scans) > 1
    planned = []
    for scan in scans:
        stem = f"{name}_{scan.index}" if several else name
        for word in formats:
            planned.append((scan, word, os.path.join(folder, stem + extensions[word])))
    return planned


def _read_inputs(path, scans):
    """The files a conversion of `path` read: the file, and the GSAS
    parameter file its wavelength came from."""
    read_files = [path]
    if any(scan.wavelengths is not None and scan.wavelengths.source == "parameter file" for scan in scans):
        stem = os.path.splitext(path)[0]
        read_files += [stem + extension for extension in (".prm", ".instprm") if os.path.exists(stem + extension)]
    return read_files


def _write_set(planned):
    """Writes a file's outputs: every output made in memory first, then each
    written under a temporary name beside its place, then all renamed, so
    that old outputs are replaced by a whole new set or none. A format that
    cannot hold a scan (121) or lacks its wavelength (122) leaves that output
    out, as the program does; any other refusal refuses the set. Gives the
    files written and the refusals of those left out."""
    made = []
    left_out = []
    for scan, word, target in planned:
        try:
            made.append((scan.to_bytes(word), target))
        except WriteError as refusal:
            if refusal.status not in LEFT_OUT_ALONE:
                raise
            left_out.append(refusal)
    temporaries = []
    try:
        for number, (data, target) in enumerate(made):
            folder, base = os.path.split(target)
            temporary = os.path.join(folder, f".powconv-py-{os.getpid()}-{id(made)}-{number}-{base}")
            temporaries.append(temporary)
            with open(temporary, "wb") as out:
                out.write(data)
        for temporary, (_, target) in zip(temporaries, made):
            os.replace(temporary, target)
    except BaseException:
        for temporary in temporaries:
            try:
                os.remove(temporary)
            except OSError:
                pass
        raise
    return [target for _, target in made], left_out


def _formats_given(formats):
    if isinstance(formats, str):
        formats = formats.split(",")
    words = [word.strip().lower() for word in formats]
    return words, {word: format_extension(word) for word in words}


def convert(paths, formats, out_dir=None, jobs=None):
    """Reads each file of `paths` and writes each of its scans as each of
    `formats` (words, or one text with commas), NAME.ext beside the file or
    in `out_dir` (made when missing), NAME_K.ext for scan K of a file of
    several, on `jobs` threads (None: one per processor). A file one of whose
    outputs would overwrite a file the batch reads, or that another file
    writes before it, gets nothing written. Returns a ConvertResult a file,
    in the order of `paths`."""
    if isinstance(paths, (str, bytes, os.PathLike)):
        paths = [paths]
    paths = [os.fsdecode(path) if isinstance(path, bytes) else os.fspath(path) for path in paths]
    words, extensions = _formats_given(formats)
    if jobs is None:
        jobs = os.cpu_count() or 1
    if not isinstance(jobs, int) or jobs < 1:
        raise ValueError(f"jobs is a whole number above 0, not {jobs!r}")
    if out_dir is not None:
        out_dir = os.fspath(out_dir)
        os.makedirs(out_dir, exist_ok=True)

    def read_one(path):
        try:
            return read(path)
        except PowconvError as failure:
            return failure

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        outcomes = list(pool.map(read_one, paths))

        # Every file read by the batch, then the outputs claimed file by
        # file in the order given.
        inputs = {}
        for path, outcome in zip(paths, outcomes):
            if not isinstance(outcome, PowconvError):
                for name in _read_inputs(path, outcome):
                    inputs.setdefault(_identity(name), name)
        results = [None] * len(paths)
        claimed = {}
        converted = {}
        work = []
        for number, (path, outcome) in enumerate(zip(paths, outcomes)):
            if isinstance(outcome, PowconvError):
                results[number] = ConvertResult(path, [], str(outcome), outcome.status)
                continue
            same = converted.get(_identity(path))
            if same is not None:
                # The same file given twice is converted once.
                results[number] = same
                continue
            planned = _outputs(path, outcome, words, extensions, out_dir)
            refusal = None
            keys = []
            for _, _, target in planned:
                key = _identity(target)
                if key in inputs:
                    refusal = (f"{path}: its output {target} would overwrite {inputs[key]}, a file this run reads; "
                               "nothing was written; out_dir writes the outputs elsewhere", OVERWRITES_INPUT)
                elif key in claimed:
                    refusal = (f"{path}: its output {target} would be written by {claimed[key]} too; "
                               "nothing was written", SAME_OUTPUTS)
                if refusal:
                    break
                keys.append(key)
            if refusal:
                results[number] = ConvertResult(path, [], *refusal)
                continue
            for key in keys:
                claimed[key] = path
            converted[_identity(path)] = number
            work.append((number, path, planned))

        def write_one(item):
            number, path, planned = item
            scans = outcomes[number]
            try:
                written, left_out = _write_set(planned)
                # Scans or outputs left out: the others are written, and the
                # lines say what was not.
                lines = [str(refusal) for refusal in left_out]
                status = left_out[0].status if left_out else 0
                if len(scans) < scans.scans_in_file:
                    lines = scans.notes + lines
                    status = SCANS_LEFT_OUT
                return number, ConvertResult(path, written, "\n".join(lines) or None, status)
            except PowconvError as failure:
                return number, ConvertResult(path, [], str(failure), failure.status)
            except OSError as failure:
                return number, ConvertResult(path, [], f"{path}: {failure}", getattr(failure, "errno", 0) or 1)

        for number, result in pool.map(write_one, work):
            results[number] = result
    # A file given again takes the first one's result under its own name.
    return [result if isinstance(result, ConvertResult) else results[result]._replace(path=path)
            for path, result in zip(paths, results)]
