// Rigaku RASX files: see rasx_file.h.
//
// Beside Data<n>/Profile<m>.txt lies Data<n>/MesurementConditions<m>.xml (so
// spelt by the instrument's software; the correct spelling is taken too),
// whose <SampleName> gives the title, <WavelengthKalpha1> and
// <WavelengthKalpha2> the wavelengths in angstrom, and <ScanInformation>'s
// <AxisName> the axis scanned: a scan of another axis than 2-theta is refused.
// Of the measurement, <SystemName> names the instrument ("SmartLab"),
// <ScanInformation>'s <StartTime> (ISO 8601) says when the scan began, and its
// <Step> and <Speed> in <SpeedUnit> deg/min the time a step counts: the time
// the scan takes to move one step.
#include "input/scans/rasx_file.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "input/scans/containers/xml_parser.h"
#include "input/scans/containers/zip_archive.h"
#include "input/scans/member_names.h"
#include "input/scans/number_text.h"
#include "input/scans/rigaku_rows.h"
#include "input/scans/text_lines.h"

namespace {

MemberNumbers profile_numbers(std::string_view name) {
    return numbered_member(name, "Data", "Profile", ".txt");
}

bool is_profile(std::string_view name) {
    return profile_numbers(name).matches;
}

MemberNumbers conditions_numbers(std::string_view name) {
    MemberNumbers numbers = numbered_member(name, "Data", "MesurementConditions", ".xml");
    return numbers.matches ? numbers : numbered_member(name, "Data", "MeasurementConditions", ".xml");
}

/// The texts of the first <SampleName>, <SystemName>, <WavelengthKalpha1>,
/// <WavelengthKalpha2> and <ScanInformation><AxisName>, <StartTime>, <Step>,
/// <Speed> and <SpeedUnit> elements.
class ConditionsHandler final : public XmlHandler {
public:
    std::string sample_name;
    std::string system_name;
    std::string alpha1;
    std::string alpha2;
    std::string axis;
    std::string start_time;
    std::string step;
    std::string speed;
    std::string speed_unit;

    void start_element(std::string_view name, const char**) override {
        if (name == "ScanInformation") in_scan_information_ = true;
        gathering_ = nullptr;
        if (name == "SampleName") gathering_ = &sample_name;
        if (name == "WavelengthKalpha1") gathering_ = &alpha1;
        if (name == "WavelengthKalpha2") gathering_ = &alpha2;
        if (name == "SystemName") gathering_ = &system_name;
        if (in_scan_information_) {
            if (name == "AxisName") gathering_ = &axis;
            if (name == "StartTime") gathering_ = &start_time;
            if (name == "Step") gathering_ = &step;
            if (name == "Speed") gathering_ = &speed;
            if (name == "SpeedUnit") gathering_ = &speed_unit;
        }
        // Only the first element of each name counts.
        if (gathering_ != nullptr && !gathering_->empty()) gathering_ = nullptr;
    }
    void end_element(std::string_view name) override {
        if (name == "ScanInformation") in_scan_information_ = false;
        gathering_ = nullptr;
    }
    void text(std::string_view characters) override {
        if (gathering_ != nullptr) gathering_->append(characters);
    }

    /// The wavelengths, where K-alpha1 is a positive number.
    std::optional<Wavelengths> wavelengths() const {
        double first = 0.0;
        double second = 0.0;
        if (!read_double(trimmed_text(alpha1), first) || first <= 0.0) return std::nullopt;
        if (!read_double(trimmed_text(alpha2), second) || second <= 0.0 || second == first)
            return stored_wavelengths(first);
        return stored_wavelengths(first, second);
    }

    /// The seconds a step counts, from the step and a speed in deg/min;
    /// none where the speed is in another unit or either is no positive number.
    std::optional<double> time_per_step() const {
        double degrees = 0.0;
        double per_minute = 0.0;
        if (trimmed_text(speed_unit) != "deg/min" || !read_double(trimmed_text(step), degrees) || !(degrees > 0.0) ||
            !read_double(trimmed_text(speed), per_minute) || !(per_minute > 0.0))
            return std::nullopt;
        return 60.0 * degrees / per_minute;
    }

    /// What the conditions state of the measurement.
    ScanMetadata metadata() const {
        ScanMetadata stated;
        stated.time_per_step = time_per_step();
        stated.sample_name = trimmed_text(sample_name);
        stated.scan_axis = trimmed_text(axis);
        stated.date = trimmed_text(start_time);
        stated.instrument = trimmed_text(system_name);
        return stated;
    }

private:
    std::string* gathering_ = nullptr;
    bool in_scan_information_ = false;
};

/// The rows of one profile as a scan; false with a message when a row is not
/// numbers.
bool read_profile(std::string_view text, std::string_view member, Scan& scan, std::string& problem) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    scan.angle_per_point = true;
    std::size_t line_number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimmed_text(text.substr(at, end - at));
        at = end + 1;
        ++line_number;
        if (line.empty()) continue;
        double angle = 0.0;
        float intensity = 0.0f;
        if (!read_rigaku_row(line, angle, intensity)) {
            problem = std::string(member) + ": line " + std::to_string(line_number) + " is not a row of numbers";
            return false;
        }
        scan.angles.push_back(angle);
        scan.intensity.push_back(intensity);
    }
    return true;
}

}  // namespace

bool looks_like_rasx(std::string_view bytes) {
    return zip_has_member(bytes, is_profile);
}

ScanFile read_rasx_file(std::string_view bytes) {
    if (!looks_like_rasx(bytes)) return wrong_kind_file("not a RASX archive");
    const ZipDirectory directory = read_zip_directory(bytes);
    if (!directory.problem.empty()) return damaged_file(directory.problem);

    std::vector<const ZipMember*> profiles;
    for (const ZipMember& member : directory.members) {
        if (is_profile(member.name)) profiles.push_back(&member);
    }
    if (profiles.empty()) return damaged_file("no Data*/Profile*.txt member");
    std::stable_sort(profiles.begin(), profiles.end(), [](const ZipMember* left, const ZipMember* right) {
        const MemberNumbers a = profile_numbers(left->name);
        const MemberNumbers b = profile_numbers(right->name);
        return a.folder != b.folder ? a.folder < b.folder : a.file < b.file;
    });

    ScanFile file;
    std::string contents;
    std::string problem;
    for (const ZipMember* profile : profiles) {
        const MemberNumbers numbers = profile_numbers(profile->name);
        Scan scan;
        std::string axis;
        for (const ZipMember& member : directory.members) {
            const MemberNumbers conditions = conditions_numbers(member.name);
            if (!conditions.matches || conditions.folder != numbers.folder || conditions.file != numbers.file) continue;
            ConditionsHandler handler;
            if (!read_zip_member(bytes, member, contents, problem)) return damaged_file(problem);
            if (!parse_xml(contents, handler, problem)) return damaged_file(std::string(member.name) + ": " + problem);
            scan.title = trimmed_text(handler.sample_name);
            scan.wavelengths = handler.wavelengths();
            axis = trimmed_text(handler.axis);
            scan.metadata = handler.metadata();
            break;
        }
        if (!read_zip_member(bytes, *profile, contents, problem)) return damaged_file(problem);
        if (!read_profile(contents, profile->name, scan, problem)) return damaged_file(problem);
        const std::string scan_name = "scan " + std::to_string(file.scans.size() + 1);
        if (!axis.empty() && !names_two_theta(axis)) {
            scan.refusal = scan_name + ": a scan of " + axis + ", not of 2-theta";
        } else if (scan.intensity.empty()) {
            scan.refusal = scan_name + " holds no points";
        }
        if (!scan.refusal.empty()) {
            scan.angles.clear();
            scan.intensity.clear();
        }
        file.scans.push_back(std::move(scan));
    }
    return file;
}
