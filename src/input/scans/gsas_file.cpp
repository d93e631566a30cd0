// GSAS powder data. After the title line come banks:
//   BANK n nchan nrec BINTYP bcoef1 bcoef2 bcoef3 bcoef4 [TYPE]
// BINTYP CONST (or CONS) is a 2-theta scan of constant step, bcoef1 the
// start and bcoef2 the step, both in centidegrees. TYPE says how the data
// records that follow hold the points:
//   STD (the default)  ten fields of eight columns a line, each a counter
//                      number in its first two columns (the counters whose
//                      mean the count is: its error is the square root of
//                      the count over them) and a count in the other six;
//   ESD                five pairs of value and error a line, eight columns each;
//   FXYE               one point a line: its angle in centidegrees, its value
//                      and its error, separated by blanks.
// A bank holds the points its BANK line counts; records after them, up to
// the next BANK line, are passed over and counted, as GSAS-II reads them.
// Time-of-flight instruments write RALF, SLOG or TIME_MAP banks, the last
// after a TIME_MAP table (a TIME_MAP line and the records of whole numbers
// it counts) that may stand before the first bank.
// A title may give the wavelength as "lambda=1.149024". The instrument
// parameter file that holds the wavelength is another file.
#include "input/scans/gsas_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

namespace {

bool is_bank_line(std::string_view line) {
    if (!line.starts_with("BANK")) return false;
    std::string_view fields[2];
    long long number;
    return split_fields(line, " \t", fields, 2) >= 2 && fields[0] == "BANK" && read_int(fields[1], number);
}

// Lines that may stand between the title and the first bank.
bool is_preamble(std::string_view line) {
    const std::string_view text = trimmed(line);
    return text.empty() || text.starts_with('#') || text.starts_with("Instrument parameter file:");
}

// The line that opens a time-of-flight instrument's table of time channels
// ("TIME_MAP10   703   71 TIME_MAP  50 ..."): its records of whole numbers
// follow it.
bool is_time_map_line(std::string_view line) { return line.starts_with("TIME_MAP"); }

// A record of a TIME_MAP table: whole numbers alone.
bool is_time_map_record(std::string_view line) {
    std::string_view fields[10];
    const std::size_t count = split_fields(line, " \t", fields, 10);
    long long value;
    for (std::size_t k = 0; k < std::min<std::size_t>(count, 10); ++k)
        if (!read_int(fields[k], value)) return false;
    return count > 0;
}

// A binning of time of flight: GSAS's RALF and SLOG, and a bank whose
// channels a TIME_MAP table gives.
bool is_time_of_flight(std::string_view binning) {
    return binning == "RALF" || binning == "SLOG" || binning == "TIME_MAP";
}

// The error of an STD count over `counters` counters: the count is their
// mean, whose variance is the count over their number, as GSAS-II reads it.
// A blank or 0 counter number is one counter. A count below 1 has the error
// of one count over its counters: GSAS-II gives such a point no weight, an
// error no file can hold, and this program never gives a point the error 0.
float counter_error(float count, long long counters) {
    const double variance = count < 1.0f ? 1.0 : static_cast<double>(count);
    return static_cast<float>(std::sqrt(variance / static_cast<double>(std::max(counters, 1LL))));
}

struct Bank {
    std::size_t number = 0;     // as the BANK line gives it
    long long points = 0;       // nchan
    std::string binning;        // CONST, CONS, RALF, SLOG ...
    double coefficients[2] = {};
    std::string layout = "STD";
};

// A bank's data lines, as many as hold the points its BANK line counts,
// read into the scan; an empty text when they hold them, else what is wrong.
std::string read_bank_data(const Bank& bank, TextLines& lines, Scan& scan) {
    const std::size_t points = static_cast<std::size_t>(bank.points);
    std::string_view line;
    bool summed = false;  // a count of the bank is the sum of more than one counter's
    while (scan.intensity.size() < points) {
        if (!lines.next(line) || is_bank_line(line))
            return "bank " + std::to_string(bank.number) + " holds " + std::to_string(scan.intensity.size()) +
                   " points where its BANK line gives " + std::to_string(points) + " (the file may be cut short)";
        const std::string where = "line " + std::to_string(lines.number()) + ": ";
        if (bank.layout == "FXYE") {
            std::string_view fields[3];
            double angle;
            float value, error;
            if (split_fields(line, " \t", fields, 3) != 3 || !read_double(fields[0], angle) ||
                !read_float(fields[1], value) || !read_float(fields[2], error))
                return where + "not an angle, a value and an error";
            scan.angles.push_back(angle / 100.0);
            scan.intensity.push_back(value);
            scan.error.push_back(error);
            continue;
        }
        // STD: ten fields of eight columns, the counter number in the first
        // two of each and the count in the other six; ESD: five pairs of
        // eight-column value and error.
        // A line may end early, its blanks cut off: its points end there.
        const bool with_errors = bank.layout == "ESD";
        const std::size_t per_line = with_errors ? 5 : 10;
        for (std::size_t k = 0; k < per_line && scan.intensity.size() < points; ++k) {
            const std::string_view value_field = with_errors ? fixed_field(line, 16 * k, 8) : fixed_field(line, 8 * k + 2, 6);
            const std::string_view error_field = with_errors ? fixed_field(line, 16 * k + 8, 8) : std::string_view("0");
            if (value_field.empty() && (!with_errors || error_field.empty())) break;
            float value, error;
            if (!read_float(value_field, value) || !read_float(error_field, error))
                return where + (with_errors ? "value and error " : "count ") + std::to_string(k + 1) +
                       (with_errors ? " are not numbers" : " is not a number");
            if (!with_errors) {
                long long counters = 1;
                const std::string_view counter_field = fixed_field(line, 8 * k, 2);
                if (!counter_field.empty() && (!read_int(counter_field, counters) || counters < 0))
                    return where + "the counter number of count " + std::to_string(k + 1) + " is not a whole number";
                error = counter_error(value, counters);
                summed = summed || counters > 1;
            }
            scan.error.push_back(error);
            scan.intensity.push_back(value);
        }
    }
    // Counts of one counter each have the errors of counts, which the caller
    // gives a scan without errors: they are not kept as the file's.
    if (bank.layout == "STD" && !summed) scan.error.clear();
    return {};
}

// The lines after a bank's points up to the next BANK line, which `line`
// then holds (`at_bank` says so), or the end: how many of them are records
// that hold anything but a comment.
std::size_t pass_over_to_next_bank(TextLines& lines, std::string_view& line, bool& at_bank) {
    std::size_t records = 0;
    while (lines.next(line)) {
        if (is_bank_line(line)) {
            at_bank = true;
            break;
        }
        if (!is_preamble(line)) ++records;
    }
    return records;
}

}  // namespace

bool looks_like_gsas(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view line;
    if (!lines.next(line)) return false;  // the title, whatever it says
    bool in_time_map = false;
    while (lines.next(line)) {
        if (is_bank_line(line)) return looks_like_text(bytes.substr(0, bytes.size() - lines.rest().size()));
        if (is_time_map_line(line)) in_time_map = true;
        else if (!is_preamble(line) && !(in_time_map && is_time_map_record(line))) return false;
    }
    return false;
}

ScanFile read_gsas_file(std::string_view bytes) {
    if (!looks_like_gsas(bytes)) return wrong_kind_file("no BANK line after the title");
    bytes = without_byte_order_mark(bytes);
    if (!looks_like_text(bytes)) return damaged_file("bytes that are not text");
    TextLines lines(bytes);
    std::string_view line;
    lines.next(line);
    const std::string title(trimmed(line));
    const std::optional<double> wavelength = lambda_wavelength(title);

    ScanFile file;
    bool in_bank = false;
    while (in_bank || lines.next(line)) {
        in_bank = false;
        // Before the first bank: the preamble and any TIME_MAP table.
        if (!is_bank_line(line)) continue;
        std::string_view fields[10];
        const std::size_t count = split_fields(line, " \t", fields, 10);
        Bank bank;
        long long number = 0;
        const std::string where = "line " + std::to_string(lines.number()) + ": ";
        if (count < 5 || !read_int(fields[1], number) || !read_int(fields[2], bank.points) || bank.points < 0)
            return damaged_file(where + "a BANK line without its number and point count");
        bank.number = static_cast<std::size_t>(number);
        bank.binning = std::string(fields[4]);
        // The layout word, where there is one, ends the line (the
        // coefficients before it may be fewer than four).
        const std::string_view last = fields[std::min<std::size_t>(count, 10) - 1];
        double coefficient;
        if (count > 5 && !read_double(last, coefficient)) bank.layout = std::string(last);
        bool coefficients = count > 6;
        for (std::size_t k = 0; k < 2 && coefficients; ++k)
            coefficients = read_double(fields[5 + k], bank.coefficients[k]);

        Scan scan;
        scan.title = title;
        const std::string which = "bank " + std::to_string(bank.number);
        const bool even = bank.binning == "CONST" || bank.binning == "CONS";
        const bool known_layout = bank.layout == "STD" || bank.layout == "ESD" || bank.layout == "FXYE";
        if (even && known_layout && bank.layout != "FXYE" && !coefficients)
            return damaged_file(where + "a CONST bank without its start and step");
        if (!even || !known_layout) {
            scan.refusal = !even ? which + " is a " + bank.binning +
                                       (is_time_of_flight(bank.binning) ? " bank (time of flight, " : " bank (") +
                                       "not a 2-theta scan of constant step)"
                                 : which + " holds its points in the " + bank.layout +
                                       " layout, which is not read (STD, ESD and FXYE are)";
            // Its data are passed over, up to the next bank.
            pass_over_to_next_bank(lines, line, in_bank);
            file.scans.push_back(std::move(scan));
            continue;
        }
        if (std::string problem = read_bank_data(bank, lines, scan); !problem.empty()) return damaged_file(problem);
        // Records after the points the BANK line counts are passed over, as
        // GSAS-II passes them over (a last record written twice, a short
        // record after the last): how many is said with the scan.
        if (const std::size_t passed = pass_over_to_next_bank(lines, line, in_bank); passed > 0)
            scan.passed_over = which + ": " + std::to_string(passed) + (passed == 1 ? " record" : " records") +
                               " after its " + std::to_string(bank.points) +
                               " points passed over (a bank holds the points its BANK line counts)";
        if (bank.layout == "FXYE") {
            scan.angle_per_point = true;
        } else {
            scan.start = bank.coefficients[0] / 100.0;
            scan.step = bank.coefficients[1] / 100.0;
        }
        if (wavelength) {
            scan.wavelengths = stored_wavelengths(*wavelength);
            scan.wavelengths->source = WavelengthSource::title;
        }
        file.scans.push_back(std::move(scan));
    }
    if (file.scans.empty()) return damaged_file("no bank");
    return file;
}
