// Rigaku ASC text. Keywords before the first *BEGIN belong to the file; each
// group repeats or overrides them:
//   *BEGIN
//   *SAMPLE       = "quartz"
//   *SCAN_AXIS    = 2THETA
//   *START        =  10.0000
//   *STOP         =  10.0600
//   *STEP         =  0.0200
//   *COUNT        =  4
//   *WAVE_LENGTH1 =  1.540593
//   *WAVE_LENGTH2 =  1.544414
//    1.2000E+02,  1.3000E+02,  1.4000E+02,  1.5000E+02
//   *END
//   *EOF
#include "input/scans/asc_file.h"

#include <map>
#include <optional>
#include <string>

#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

namespace {

using Keywords = std::map<std::string, std::string, std::less<>>;

// "*KEY = value": the key without its star, and the value without blanks
// and quotes; false for any other line.
bool keyword_line(std::string_view line, std::string& key, std::string& value) {
    if (line.size() < 2 || line[0] != '*') return false;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    key = std::string(trimmed(line.substr(1, equals - 1)));
    std::string_view text = trimmed(line.substr(equals + 1));
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = trimmed(text.substr(1, text.size() - 2));
    value = std::string(text);
    return !key.empty();
}

std::optional<double> number(const Keywords& keywords, std::string_view key) {
    const auto found = keywords.find(key);
    double value;
    if (found == keywords.end() || !read_double(found->second, value)) return std::nullopt;
    return value;
}

// 2THETA, 2THETA/THETA, TWOTHETAOMEGA ... move 2-theta; OMEGA, BETA, PHI
// and the like do not.
bool is_two_theta_axis(std::string_view axis) { return axis.empty() || names_two_theta(axis); }

// A group's scan from its keywords and intensities, or why it is damaged.
std::optional<std::string> finish_group(const Keywords& keywords, std::size_t number_of_group, Scan& scan) {
    const std::string which = "group " + std::to_string(number_of_group);
    const std::optional<double> start = number(keywords, "START"), step = number(keywords, "STEP"),
                                count = number(keywords, "COUNT");
    if (!start || !step) return which + " has no *START or *STEP";
    if (count && *count != static_cast<double>(scan.intensity.size()))
        // The count as the file writes it: a value beyond any whole number
        // type (1e300) is said as it stands, not converted.
        return which + " holds " + std::to_string(scan.intensity.size()) + " points where *COUNT gives " +
               keywords.find("COUNT")->second + " (the file may be cut short)";
    scan.start = *start;
    scan.step = *step;
    if (const auto sample = keywords.find("SAMPLE"); sample != keywords.end()) scan.title = sample->second;
    if (const std::optional<double> first = number(keywords, "WAVE_LENGTH1"); first && *first > 0.0) {
        Wavelengths wavelengths = stored_wavelengths(*first);
        if (const std::optional<double> second = number(keywords, "WAVE_LENGTH2"); second && *second > 0.0)
            wavelengths.alpha2 = *second;
        scan.wavelengths = wavelengths;
    }
    const auto axis = keywords.find("SCAN_AXIS");
    scan.metadata.sample_name = scan.title;
    if (axis != keywords.end()) scan.metadata.scan_axis = axis->second;
    if (axis != keywords.end() && !is_two_theta_axis(axis->second))
        scan.refusal = which + ": a scan of " + axis->second + " (*SCAN_AXIS), not of 2-theta";
    return std::nullopt;
}

}  // namespace

bool looks_like_asc(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view line;
    std::string key, value;
    bool keywords = false;
    while (lines.next(line)) {
        line = trimmed(line);
        if (line.empty()) continue;
        if (line == "*BEGIN") return keywords && looks_like_text(bytes.substr(0, bytes.size() - lines.rest().size()));
        if (!keyword_line(line, key, value)) return false;
        keywords = true;
    }
    return false;
}

ScanFile read_asc_file(std::string_view bytes) {
    if (!looks_like_asc(bytes)) return wrong_kind_file("no *KEY = value lines before a *BEGIN");
    bytes = without_byte_order_mark(bytes);
    if (!looks_like_text(bytes)) return damaged_file("bytes that are not text");
    ScanFile file;
    Keywords file_keywords, keywords;
    bool in_group = false;
    Scan scan;
    TextLines lines(bytes);
    std::string_view line;
    std::string key, value;
    while (lines.next(line)) {
        line = trimmed(line);
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(lines.number());
        if (line == "*BEGIN") {
            if (in_group) return damaged_file(where + ": *BEGIN inside a group");
            in_group = true;
            keywords = file_keywords;
            scan = Scan{};
            continue;
        }
        if (line == "*END") {
            if (!in_group) return damaged_file(where + ": *END outside a group");
            if (std::optional<std::string> wrong = finish_group(keywords, file.scans.size() + 1, scan))
                return damaged_file(*wrong);
            file.scans.push_back(std::move(scan));
            in_group = false;
            continue;
        }
        if (line == "*EOF") break;
        if (keyword_line(line, key, value)) {
            (in_group ? keywords : file_keywords)[key] = value;
            continue;
        }
        if (!in_group) return damaged_file(where + " holds values outside a *BEGIN ... *END group");
        // A row of intensities separated by commas (and blanks).
        std::string_view fields[64];
        const std::size_t count = split_fields(line, ", \t", fields, 64);
        if (count > 64) return damaged_file(where + " holds too many values");
        for (std::size_t k = 0; k < count; ++k) {
            float intensity;
            if (!read_float(fields[k], intensity)) return damaged_file(where + " holds something other than numbers");
            scan.intensity.push_back(intensity);
        }
    }
    if (in_group) return damaged_file("the last group has no *END (the file may be cut short)");
    if (file.scans.empty()) return damaged_file("no *BEGIN ... *END group");
    return file;
}
