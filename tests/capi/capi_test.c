/* The C interface as a C program uses it, linked to the shared library:
 * every real file read from its path and from its bytes alike, bad
 * arguments answered with a status, failures with the program's status and
 * a message naming the file, writes to bytes and to a path alike, and
 * (where threads are at hand) four threads reading the same files at once
 * with the results of one.
 *
 * Usage: capi_test DATA_FOLDER WORK_FOLDER. Prints one line for each fault
 * and ends with 1 when there was one. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "powconv.h"

#if !defined(_WIN32)
#include <pthread.h>
#define HAVE_THREADS 1
#endif

static int faults = 0;

#define CHECK(condition, ...)                                     \
    do {                                                          \
        if (!(condition)) {                                       \
            ++faults;                                             \
            fprintf(stderr, "%s:%d: ", __FILE__, __LINE__);       \
            fprintf(stderr, __VA_ARGS__);                         \
            fputc('\n', stderr);                                  \
        }                                                         \
    } while (0)

/* A real file: its kind and how many scans it holds. */
struct known_file {
    const char* name;
    const char* kind;
    size_t scans;
};

static const struct known_file known_files[] = {
    {"Cu3Au-1.raw", "raw", 1},
    {"TiOF.brml", "brml", 1},
    {"Scan_C1.xrdml", "xrdml", 1},
    {"BT86_.UXD", "uxd", 1},
    {"example_ocx.xy", "columns", 1},
    {"11bmb_8716.fxye", "gsas", 1},
    {"JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx", "rasx", 1},
};
#define KNOWN_COUNT (sizeof known_files / sizeof known_files[0])

static char data_folder[4096];
static char work_folder[4096];

static void path_of(char* out, size_t size, const char* folder, const char* name) {
    snprintf(out, size, "%s/%s", folder, name);
}

static char* whole_file(const char* path, size_t* size) {
    FILE* file = fopen(path, "rb");
    if (file == NULL) return NULL;
    fseek(file, 0, SEEK_END);
    long length = ftell(file);
    fseek(file, 0, SEEK_SET);
    char* bytes = malloc((size_t)length + 1);
    if (bytes != NULL && fread(bytes, 1, (size_t)length, file) != (size_t)length) {
        free(bytes);
        bytes = NULL;
    }
    fclose(file);
    *size = (size_t)length;
    return bytes;
}

/* The sum of a scan's intensities, errors and angles: one figure that two
 * readings of one file must share. */
static double scan_figure(powconv_scan* scan) {
    size_t n = powconv_scan_points(scan);
    double* values = malloc(3 * n * sizeof(double) + 1);
    double sum = 0.0;
    CHECK(powconv_scan_two_theta(scan, values, n) == POWCONV_OK, "two_theta");
    CHECK(powconv_scan_intensity(scan, values + n, n) == POWCONV_OK, "intensity");
    CHECK(powconv_scan_errors(scan, values + 2 * n, n) == POWCONV_OK, "errors");
    for (size_t i = 0; i < 3 * n; ++i) sum += values[i];
    free(values);
    return sum;
}

/* Reads a file of the table by its path; its figure, or -1 on a failure. */
static double read_figure(const struct known_file* known, int from_bytes) {
    char path[8192];
    path_of(path, sizeof path, data_folder, known->name);
    powconv_file* file = NULL;
    powconv_status status;
    size_t size = 0;
    char* bytes = NULL;
    if (from_bytes) {
        bytes = whole_file(path, &size);
        CHECK(bytes != NULL, "%s: cannot be read", path);
        status = powconv_read_bytes(bytes, size, path, NULL, NULL, 0, &file);
    } else {
        status = powconv_read_path(path, NULL, &file);
    }
    double figure = -1.0;
    CHECK(status == POWCONV_OK, "%s: status %u: %s", known->name, status, powconv_file_message(file));
    if (status == POWCONV_OK) {
        CHECK(strcmp(powconv_file_kind(file), known->kind) == 0, "%s: kind %s", known->name, powconv_file_kind(file));
        CHECK(powconv_file_scan_count(file) == known->scans, "%s: %zu scans", known->name,
              powconv_file_scan_count(file));
        powconv_scan* scan = NULL;
        CHECK(powconv_file_scan(file, 0, &scan) == POWCONV_OK, "%s: no first scan", known->name);
        if (scan != NULL) {
            CHECK(powconv_scan_points(scan) > 1, "%s: %zu points", known->name, powconv_scan_points(scan));
            figure = scan_figure(scan);
            powconv_scan_free(scan);
        }
    }
    powconv_file_free(file);
    free(bytes);
    return figure;
}

static void reads_from_path_and_bytes_alike(void) {
    for (size_t k = 0; k < KNOWN_COUNT; ++k) {
        double by_path = read_figure(&known_files[k], 0);
        double by_bytes = read_figure(&known_files[k], 1);
        CHECK(by_path == by_bytes, "%s: %.17g by path, %.17g from bytes", known_files[k].name, by_path, by_bytes);
    }
}

static void failures_are_statuses_with_messages(void) {
    powconv_file* file = NULL;
    char path[8192];
    path_of(path, sizeof path, work_folder, "no such file.raw");
    powconv_status status = powconv_read_path(path, NULL, &file);
    CHECK((status & 0x80000000u) != 0, "a missing file: status %x", status);
    CHECK(strstr(powconv_file_message(file), "no such file") != NULL, "a missing file: %s",
          powconv_file_message(file));
    powconv_file_free(file);

    const char text[] = "this is no pattern\r\n";
    status = powconv_read_bytes(text, sizeof text - 1, "words.txt", NULL, NULL, 0, &file);
    CHECK(status == 110, "words: status %u", status);
    CHECK(strncmp(powconv_file_message(file), "words.txt: ", 11) == 0, "words: %s", powconv_file_message(file));
    powconv_file_free(file);

    status = powconv_read_bytes(text, sizeof text - 1, "words.txt", "nosuchkind", NULL, 0, &file);
    CHECK(status == POWCONV_BAD_ARGUMENT, "an unknown kind: status %u", status);
    powconv_file_free(file);

    const char columns[] = "10 5\r\n10.5 6\r\n11 7\r\n";
    status = powconv_read_bytes(columns, sizeof columns - 1, "three.xy", "raw", NULL, 0, &file);
    CHECK(status == 111, "a kind that does not fit: status %u", status);
    powconv_file_free(file);

    /* Bad arguments: a status, never a crash. */
    CHECK(powconv_read_path(NULL, NULL, &file) == POWCONV_BAD_ARGUMENT && file == NULL, "a null path");
    CHECK(powconv_read_path("x", NULL, NULL) == POWCONV_BAD_ARGUMENT, "a null handle place");
    CHECK(powconv_file_scan(NULL, 0, NULL) == POWCONV_BAD_ARGUMENT, "a null file");
    status = powconv_read_bytes(columns, sizeof columns - 1, "three.xy", NULL, NULL, 0, &file);
    CHECK(status == POWCONV_OK, "three points: status %u: %s", status, powconv_file_message(file));
    powconv_scan* scan = NULL;
    CHECK(powconv_file_scan(file, 1, &scan) == POWCONV_BAD_ARGUMENT && scan == NULL, "scan out of range");
    CHECK(powconv_file_scan(file, 0, &scan) == POWCONV_OK, "scan 0");
    double values[3];
    CHECK(powconv_scan_intensity(scan, values, 2) == POWCONV_BAD_ARGUMENT, "a short array");
    CHECK(powconv_scan_intensity(scan, values, 3) == POWCONV_OK && values[2] == 7.0, "intensities");
    CHECK(powconv_scan_axis(scan, "d", 0.0, values, 3) == POWCONV_NO_WAVELENGTH, "d without a wavelength");
    CHECK(powconv_scan_axis(scan, "d", 1.5406, values, 3) == POWCONV_OK && values[0] > values[2], "d given");
    const char* bytes = NULL;
    size_t size = 0;
    CHECK(powconv_scan_write_bytes(scan, "cif", NULL, &bytes, &size) == 122, "a CIF without a wavelength");
    CHECK(powconv_scan_write_bytes(scan, "nosuch", NULL, &bytes, &size) == POWCONV_BAD_ARGUMENT, "no format");
    CHECK(powconv_scan_write_bytes(scan, "rit", "d", &bytes, &size) == POWCONV_BAD_ARGUMENT, "rit against d");
    CHECK(powconv_scan_set_wavelengths(scan, 1.5406, 0.0, 0.0) == POWCONV_OK, "a wavelength given");
    CHECK(powconv_scan_write_bytes(scan, "cif", NULL, &bytes, &size) == POWCONV_OK && size > 0, "a CIF: %s",
          powconv_scan_message(scan));
    powconv_steps steps = {0};
    steps.has_new_step = 1;
    steps.new_step = 5.0f;
    CHECK(powconv_scan_process(scan, &steps) == 123, "a step leaving one point");
    CHECK(powconv_scan_points(scan) == 3, "the scan unchanged after a refused step");
    powconv_scan_free(scan);
    powconv_file_free(file);
}

static void writes_to_bytes_and_path_alike(void) {
    char path[8192];
    path_of(path, sizeof path, data_folder, "Cu3Au-1.raw");
    powconv_file* file = NULL;
    CHECK(powconv_read_path(path, NULL, &file) == POWCONV_OK, "Cu3Au-1.raw");
    powconv_scan* scan = NULL;
    CHECK(powconv_file_scan(file, 0, &scan) == POWCONV_OK, "its scan");
    for (size_t k = 0; k < powconv_format_count(); ++k) {
        const char* format = powconv_format_word(k);
        const char* bytes = NULL;
        size_t size = 0;
        powconv_status status = powconv_scan_write_bytes(scan, format, NULL, &bytes, &size);
        CHECK(status == POWCONV_OK, "%s: status %u: %s", format, status, powconv_scan_message(scan));
        if (status != POWCONV_OK) continue;
        char* copy = malloc(size + 1);
        memcpy(copy, bytes, size);
        char out[8192];
        snprintf(out, sizeof out, "%s/written%s", work_folder, powconv_format_extension(format));
        status = powconv_scan_write_path(scan, format, NULL, out);
        CHECK(status == POWCONV_OK, "%s to a path: status %u: %s", format, status, powconv_scan_message(scan));
        size_t written = 0;
        char* back = whole_file(out, &written);
        CHECK(back != NULL && written == size && memcmp(back, copy, size) == 0, "%s: the file differs from the bytes",
              format);
        free(back);
        free(copy);
    }
    powconv_scan_free(scan);
    powconv_file_free(file);
}

#ifdef HAVE_THREADS
static double figures[KNOWN_COUNT];

static void* read_all(void* result) {
    double* out = result;
    for (int round = 0; round < 3; ++round)
        for (size_t k = 0; k < KNOWN_COUNT; ++k) out[k] = read_figure(&known_files[k], round % 2);
    return NULL;
}

static void threads_read_at_once(void) {
    for (size_t k = 0; k < KNOWN_COUNT; ++k) figures[k] = read_figure(&known_files[k], 0);
    pthread_t threads[4];
    double results[4][KNOWN_COUNT];
    for (int t = 0; t < 4; ++t) pthread_create(&threads[t], NULL, read_all, results[t]);
    for (int t = 0; t < 4; ++t) pthread_join(threads[t], NULL);
    for (int t = 0; t < 4; ++t)
        for (size_t k = 0; k < KNOWN_COUNT; ++k)
            CHECK(results[t][k] == figures[k], "thread %d, %s: %.17g against %.17g", t, known_files[k].name,
                  results[t][k], figures[k]);
}
#endif

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: capi_test DATA_FOLDER WORK_FOLDER\n");
        return 2;
    }
    snprintf(data_folder, sizeof data_folder, "%s", argv[1]);
    snprintf(work_folder, sizeof work_folder, "%s", argv[2]);
    CHECK(powconv_interface_version() == 1, "interface version");
    CHECK(powconv_kind_count() > 15 && powconv_format_count() >= 11, "the tables");
    reads_from_path_and_bytes_alike();
    failures_are_statuses_with_messages();
    writes_to_bytes_and_path_alike();
#ifdef HAVE_THREADS
    threads_read_at_once();
#endif
    if (faults == 0) printf("the C interface: every check passed\n");
    return faults == 0 ? 0 : 1;
}
