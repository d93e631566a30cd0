// PSI's DMC/HRPT layout: see psi_file.h.
#include "input/scans/psi_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "input/scans/free_counts.h"
#include "input/scans/start_step_end.h"
#include "input/scans/stated_date.h"
#include "input/scans/stated_wavelength.h"
#include "input/scans/text_lines.h"

namespace {

// The grid of a file of the layout and the count of numbers on the line
// after it; nothing for other bytes.
std::optional<std::pair<StartStepEnd, std::size_t>> grid_and_first_numbers(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view title, parameters, grid_text, first;
    if (!lines.next(title) || !lines.next(parameters) || !lines.next(grid_text) || !lines.next(first))
        return std::nullopt;
    const std::optional<StartStepEnd> grid = start_step_end_of(grid_text);
    const std::size_t numbers = numbers_on_line(first);
    if (!grid || numbers == 0 || !looks_like_text(bytes.substr(0, bytes.size() - lines.rest().size())))
        return std::nullopt;
    return std::pair(*grid, numbers);
}

// The quoted value of a setting KEY='value' (or "value") on the line, where
// the key begins a word: the files of today state the date on the second
// line (Date='2021-12-22 10:35:24') and the sample on the grid's
// (sample="Unknown").
std::optional<std::string_view> quoted_setting(std::string_view line, std::string_view key) {
    for (std::size_t at = line.find(key); at != std::string_view::npos; at = line.find(key, at + 1)) {
        if (at > 0 && line[at - 1] != ' ' && line[at - 1] != ',' && line[at - 1] != '\t') continue;
        std::string_view rest = line.substr(at + key.size());
        if (!rest.starts_with('=')) continue;
        rest = trimmed(rest.substr(1));
        if (rest.empty() || (rest.front() != '\'' && rest.front() != '"')) continue;
        const std::size_t close = rest.find(rest.front(), 1);
        if (close == std::string_view::npos) continue;
        return trimmed(rest.substr(1, close - 1));
    }
    return std::nullopt;
}

// The date of the older header's first line ("DY11S.DAT;1  31-MAR-1993
// 04:58  A1: ..."): the first two words that are a date and a time, in ISO
// 8601; none where no two words are.
std::string first_line_date(std::string_view line) {
    std::string_view words[16];
    const std::size_t count = split_fields(line, " \t", words, 16);
    for (std::size_t k = 0; k + 1 < count && k + 1 < 16; ++k) {
        const std::string_view pair(words[k].data(), static_cast<std::size_t>(words[k + 1].data() + words[k + 1].size() -
                                                                              words[k].data()));
        if (std::optional<std::string> date = iso_date(pair)) return *date;
    }
    return {};
}

}  // namespace

bool looks_like_psi(std::string_view bytes) {
    const auto first = grid_and_first_numbers(bytes);
    return first && (first->second >= 4 || first->second == first->first.points);
}

ScanFile read_psi_file(std::string_view bytes) {
    if (!grid_and_first_numbers(bytes))
        return wrong_kind_file("no start-step-end line after two lines of text, then lines of counts");
    bytes = without_byte_order_mark(bytes);
    if (!looks_like_text(bytes)) return damaged_file("bytes that are not text");
    TextLines lines(bytes);
    std::string_view title, parameters, line;
    lines.next(title);
    lines.next(parameters);
    lines.next(line);
    const StartStepEnd grid = *start_step_end_of(line);
    Scan scan;
    scan.title = std::string(trimmed(title));
    std::optional<double> wavelength = stated_wavelength(parameters);
    if (!wavelength) wavelength = stated_wavelength(title);
    if (wavelength) scan.wavelengths = stored_wavelengths(*wavelength);
    scan.start = grid.start;
    scan.step = grid.step;
    if (const std::optional<std::string_view> date = quoted_setting(parameters, "Date"))
        scan.metadata.date = stated_date(*date);
    else
        scan.metadata.date = first_line_date(title);
    if (const std::optional<std::string_view> sample = quoted_setting(line, "sample"))
        scan.metadata.sample_name = *sample;

    // Programs that write the deviations ten to a line fill the last line up
    // with "nan": that is no value.
    FreeCounts read = read_free_counts(lines, grid.points, true);
    if (!read.problem.empty()) return damaged_file(read.problem);
    // The lines after the numbers: settings, each with a '='.
    line = read.stop_line;
    for (bool more = read.stopped; more; more = lines.next(line))
        if (!trimmed(line).empty() && line.find('=') == std::string_view::npos)
            return damaged_file("line " + std::to_string(lines.number()) +
                                " is not a setting (a line with '='), yet follows the counts");
    scan.intensity = std::move(read.counts);
    scan.error = std::move(read.deviations);
    ScanFile file;
    file.scans.push_back(std::move(scan));
    return file;
}
