/* powconv.h: reading, processing and writing X-ray and neutron powder
 * patterns, from C or from any language that calls C.
 *
 * The interface is plain C with opaque handles, and stays the same for
 * every release of version 1 of the library (libpowconv.so.1, powconv.dll).
 *
 * Every call returns a status: 0 (POWCONV_OK) when it did what was asked,
 * else the status the powconv program ends with for the same failure (a
 * refusal such as 113 for a damaged file, or a run-time error word such as
 * 0x80000002 for a missing file). The message of the last failure is kept
 * in the handle the call was given, and reads "FILE: what is wrong".
 *
 * Handles are independent values. One handle is used by one thread at a
 * time; different handles may be used on different threads at once.
 * Nothing is global: the library changes no signal, locale or working
 * folder of the program that loads it. Files are read whole into memory
 * (at most 256 MiB a file, 50,000,000 points a scan).
 */
#ifndef POWCONV_H
#define POWCONV_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  if defined(POWCONV_BUILDING)
#    define POWCONV_API __declspec(dllexport)
#  else
#    define POWCONV_API __declspec(dllimport)
#  endif
#else
#  define POWCONV_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t powconv_status;

/* What a file held: its scans, or why it could not be read. */
typedef struct powconv_file powconv_file;
/* One scan: its points, wavelengths and what the file said of it. */
typedef struct powconv_scan powconv_scan;

#define POWCONV_OK 0u
/* A call given a null handle, a null pointer or an index out of range. */
#define POWCONV_BAD_ARGUMENT 3u
/* Not enough memory for what was asked. */
#define POWCONV_NO_MEMORY 0x80000064u
/* No wavelength is known where one is needed (a d or Q axis, a format
 * that states it). */
#define POWCONV_NO_WAVELENGTH 122u

/* The version of the interface (1) and of the library ("1.1.0"). */
POWCONV_API int powconv_interface_version(void);
POWCONV_API const char* powconv_library_version(void);

/* The kinds of file the library reads and the formats it writes, by the
 * words that name them ("raw", "xrdml", ...; "xy", "gsas", "cif", ...). */
POWCONV_API size_t powconv_kind_count(void);
POWCONV_API const char* powconv_kind_word(size_t index);
POWCONV_API size_t powconv_format_count(void);
POWCONV_API const char* powconv_format_word(size_t index);
/* The extension of a format's file, with its dot (".gsa" for "gsas"); NULL
 * for a word that names no format. */
POWCONV_API const char* powconv_format_extension(const char* format);

/* ---- Reading ---------------------------------------------------------- */

/* Reads the file at `path` (UTF-8). `kind`: a kind word, or NULL to tell
 * the kind from the content. `*file` is always set (NULL only when memory
 * ran out or `file` is NULL) and must be freed with powconv_file_free,
 * whatever the status; on a failure it holds the message. */
POWCONV_API powconv_status powconv_read_path(const char* path, const char* kind, powconv_file** file);

/* Reads a file's bytes from memory. `name` (may be NULL) names it in
 * messages and gives the titles of scans whose file has none; a GSAS
 * file's wavelength is looked for in the instrument parameter file beside
 * `name` unless `parameter_bytes` (may be NULL) gives that file's bytes. */
POWCONV_API powconv_status powconv_read_bytes(const void* bytes, size_t size, const char* name, const char* kind,
                                              const void* parameter_bytes, size_t parameter_size,
                                              powconv_file** file);

POWCONV_API powconv_status powconv_file_status(const powconv_file* file);
/* The message of the failure, "" when there is none. */
POWCONV_API const char* powconv_file_message(const powconv_file* file);
/* The kind the file was read as ("raw", ...); "" when it was not read. */
POWCONV_API const char* powconv_file_kind(const powconv_file* file);
/* The scans read, and the scans the file holds (some may be left out,
 * each with a note saying why). */
POWCONV_API size_t powconv_file_scan_count(const powconv_file* file);
POWCONV_API size_t powconv_file_scans_in_file(const powconv_file* file);
/* Lines about scans left out and records passed over, "FILE: ...". */
POWCONV_API size_t powconv_file_note_count(const powconv_file* file);
POWCONV_API const char* powconv_file_note(const powconv_file* file, size_t index);
/* A scan of the file (index from 0) as a handle of its own, a copy: free it
 * with powconv_scan_free. */
POWCONV_API powconv_status powconv_file_scan(const powconv_file* file, size_t index, powconv_scan** scan);
POWCONV_API void powconv_file_free(powconv_file* file);

/* ---- A scan ----------------------------------------------------------- */

/* The message of the scan's last failed call, "" when there is none. */
POWCONV_API const char* powconv_scan_message(const powconv_scan* scan);
POWCONV_API const char* powconv_scan_title(const powconv_scan* scan);
POWCONV_API const char* powconv_scan_kind(const powconv_scan* scan);
/* Its place in its file, from 1. */
POWCONV_API size_t powconv_scan_index(const powconv_scan* scan);
POWCONV_API size_t powconv_scan_points(const powconv_scan* scan);
/* 1 when the file gives each point's error, else 0 (errors are then those
 * of counts, the square root of the intensity). */
POWCONV_API int powconv_scan_has_errors(const powconv_scan* scan);
/* 1 when its angles lie on no even grid (kept as the file stores them:
 * formats that need a grid refuse it until a step regrids it). */
POWCONV_API int powconv_scan_is_uneven(const powconv_scan* scan);

/* Copy `count` values, which must be the scan's points, into the caller's
 * array: 2-theta in degrees, the intensities, their errors. */
POWCONV_API powconv_status powconv_scan_two_theta(powconv_scan* scan, double* out, size_t count);
POWCONV_API powconv_status powconv_scan_intensity(powconv_scan* scan, double* out, size_t count);
POWCONV_API powconv_status powconv_scan_errors(powconv_scan* scan, double* out, size_t count);
/* The points on another axis, in the order of the angles: axis "d" (in
 * angstrom) or "q" (inverse angstrom), from `wavelength` in angstrom, or
 * from the scan's K-alpha1 when `wavelength` is 0 (122 without one). */
POWCONV_API powconv_status powconv_scan_axis(powconv_scan* scan, const char* axis, double wavelength, double* out,
                                             size_t count);

/* The wavelengths: which 1 for K-alpha1, 2 for K-alpha2, 3 for the ratio
 * I(K-alpha2)/I(K-alpha1); 122 when the scan has none (or not that one). */
POWCONV_API powconv_status powconv_scan_wavelength(powconv_scan* scan, int which, double* value);
/* Where they came from: "file", "title", "parameter file", "given"; "" when
 * there are none. */
POWCONV_API const char* powconv_scan_wavelength_source(const powconv_scan* scan);
/* Gives the scan wavelengths (alpha2 and ratio 0 for none); an alpha1 of 0
 * takes them away. */
POWCONV_API powconv_status powconv_scan_set_wavelengths(powconv_scan* scan, double alpha1, double alpha2,
                                                        double ratio);

/* What the file states of the scan beyond its points, as key and value:
 * "time_per_step" (seconds), "sample_name", "scan_axis", "date",
 * "instrument"; a key the file does not state is not listed. */
POWCONV_API size_t powconv_scan_metadata_count(const powconv_scan* scan);
POWCONV_API const char* powconv_scan_metadata_key(const powconv_scan* scan, size_t index);
POWCONV_API const char* powconv_scan_metadata_value(const powconv_scan* scan, size_t index);

/* ---- Processing --------------------------------------------------------- */

/* The powconv program's steps, in its order: a constant added, a factor,
 * a new step (regridding), points summed in groups. A step left out is 0
 * (has_... 0, group_size 0). Refused, the scan unchanged, where a step
 * would leave fewer than 2 points (123) or make too many (0x80000064). */
typedef struct powconv_steps {
    int has_constant;
    float constant;
    int has_factor;
    float factor;
    int has_new_step;
    float new_step;
    int32_t group_size;
} powconv_steps;
POWCONV_API powconv_status powconv_scan_process(powconv_scan* scan, const powconv_steps* steps);

/* Adds `added` to `scan` point by point, as the program's --add does:
 * Y = (Y1*c1 + Y2*c2)/c3 with Y1 the sum so far (weights NULL: 1, 1, 1).
 * The two must lie on one grid (120 otherwise). */
POWCONV_API powconv_status powconv_scan_add(powconv_scan* scan, const powconv_scan* added, const float* weights);

/* ---- Writing ------------------------------------------------------------ */

/* The scan as a file of `format` (a format word), its first column on
 * `axis` ("2theta", "d" or "q"; NULL: 2-theta) for the formats that follow
 * an axis. The bytes stay in the scan until its next write or its free.
 * Refused with the program's status where the format cannot hold the scan
 * (121), needs a wavelength the scan has not (122), or needs an even grid
 * (114). */
POWCONV_API powconv_status powconv_scan_write_bytes(powconv_scan* scan, const char* format, const char* axis,
                                                    const char** bytes, size_t* size);
/* The same bytes written to `path`, first under a temporary name beside it,
 * then put in its place: an old file is replaced whole or not at all. */
POWCONV_API powconv_status powconv_scan_write_path(powconv_scan* scan, const char* format, const char* axis,
                                                   const char* path);

POWCONV_API void powconv_scan_free(powconv_scan* scan);

#ifdef __cplusplus
}
#endif

#endif
