// Rigaku RASX files: see rasx_file.h.
//
// Beside Data<n>/Profile<m>.txt lies Data<n>/MesurementConditions<m>.xml (so
// spelt by the instrument's software; the correct spelling is taken too),
// whose <SampleName> gives the title.
#include "input/scans/rasx_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "input/scans/containers/xml_parser.h"
#include "input/scans/containers/zip_archive.h"
#include "input/scans/member_names.h"
#include "input/scans/number_text.h"
#include "input/scans/rigaku_rows.h"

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

/// The text of the first <SampleName> element.
class SampleNameHandler final : public XmlHandler {
public:
    std::string sample_name;

    void start_element(std::string_view name, const char**) override {
        gathering_ = !found_ && name == "SampleName";
    }
    void end_element(std::string_view) override {
        if (gathering_) {
            sample_name = trimmed_text(sample_name);
            found_ = true;
        }
        gathering_ = false;
    }
    void text(std::string_view characters) override {
        if (gathering_) sample_name.append(characters);
    }

private:
    bool gathering_ = false;
    bool found_ = false;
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
        for (const ZipMember& member : directory.members) {
            const MemberNumbers conditions = conditions_numbers(member.name);
            if (!conditions.matches || conditions.folder != numbers.folder || conditions.file != numbers.file) continue;
            SampleNameHandler handler;
            if (!read_zip_member(bytes, member, contents, problem)) return damaged_file(problem);
            if (!parse_xml(contents, handler, problem)) return damaged_file(std::string(member.name) + ": " + problem);
            scan.title = handler.sample_name;
            break;
        }
        if (!read_zip_member(bytes, *profile, contents, problem)) return damaged_file(problem);
        if (!read_profile(contents, profile->name, scan, problem)) return damaged_file(problem);
        if (scan.intensity.empty()) {
            scan.refusal = "scan " + std::to_string(file.scans.size() + 1) + " holds no points";
            scan.angles.clear();
        }
        file.scans.push_back(std::move(scan));
    }
    return file;
}
