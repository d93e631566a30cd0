// Bruker BRML files: see brml_file.h.
//
// A RawData member holds <DataRoute> elements, each with <ScanAxisInfo
// AxisId="..."> for the axes that move and one <Datum> row a point:
// "time,flag,axis 1,...,axis n,counts". A route whose axes include no 2-theta
// is refused by number. The tube's <WaveLengthAlpha1>, <WaveLengthAlpha2> and
// <WaveLengthRatio> (a Value attribute in angstrom) follow the routes, in
// <FixedInformation>; they hold for every route of the member.
//
// What the files state of the measurement: a route's <ScanInformation
// VisibleName="Coupled TwoTheta/Theta"> names the scan, its <TimePerStep>
// the time set for a step and <TimePerStepEffective> the time a step's counts
// were gathered in (more than the time set where a position-sensitive
// detector's channels each count every step: the time Bruker's own
// conversion to RAW stores); the member's <TimeStampStarted> (ISO 8601) says
// when it began. A DataContainer member's <MeasurementInfo SampleName="...">
// names the sample, and its <InstrumentDescription><InstrumentName> the
// instrument.
#include "input/scans/brml_file.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "input/scans/containers/xml_parser.h"
#include "input/scans/containers/zip_archive.h"
#include "input/scans/member_names.h"
#include "input/scans/number_text.h"

namespace {

bool is_raw_data(std::string_view name) {
    return numbered_member(name, "Experiment", "RawData", ".xml").matches;
}

bool is_data_container(std::string_view name) {
    return numbered_member(name, "Experiment", "DataContainer", ".xml").matches;
}

bool is_two_theta_axis(const char* id) {
    if (id == nullptr) return false;
    const std::string_view axis(id);
    return axis == "TwoTheta" || axis == "2Theta";
}

/// The data routes of one RawData member.
class RawDataHandler final : public XmlHandler {
public:
    explicit RawDataHandler(ScanFile& file) : file_(file) {}

    void start_element(std::string_view name, const char** attributes) override {
        gathering_ = nullptr;
        if (name == "DataRoute") {
            in_route_ = true;
            axes_ = 0;
            two_theta_ = -1;
            scan_ = Scan{};
            scan_.angle_per_point = true;
            time_set_.clear();
            time_effective_.clear();
        } else if (name == "TimeStampStarted" && !in_route_ && started.empty()) {
            gathering_ = &started;
        } else if (in_route_ && name == "ScanInformation") {
            // The name shown to the user, else the scan's own.
            const char* visible = xml_attribute(attributes, "VisibleName");
            const char* scan_name = xml_attribute(attributes, "ScanName");
            std::string_view axis = visible != nullptr ? trimmed_text(visible) : std::string_view();
            if (axis.empty() && scan_name != nullptr) axis = trimmed_text(scan_name);
            scan_.metadata.scan_axis = axis;
        } else if (in_route_ && name == "TimePerStep") {
            gathering_ = &time_set_;
        } else if (in_route_ && name == "TimePerStepEffective") {
            gathering_ = &time_effective_;
        } else if (in_route_ && name == "ScanAxisInfo") {
            const char* id = xml_attribute(attributes, "AxisId");
            if (id == nullptr) id = xml_attribute(attributes, "AxisName");
            if (two_theta_ < 0 && is_two_theta_axis(id)) two_theta_ = axes_;
            ++axes_;
        } else if (in_route_ && name == "Datum") {
            in_datum_ = true;
            row_.clear();
        } else if (name == "WaveLengthAlpha1") {
            read_value(attributes, alpha1_);
        } else if (name == "WaveLengthAlpha2") {
            read_value(attributes, alpha2_);
        } else if (name == "WaveLengthRatio") {
            read_value(attributes, ratio_);
        }
    }

    /// The tube's wavelengths, where the member gives a positive K-alpha1.
    std::optional<Wavelengths> wavelengths() const {
        if (!(alpha1_ && *alpha1_ > 0.0)) return std::nullopt;
        if (!(alpha2_ && *alpha2_ > 0.0) || *alpha2_ == *alpha1_) return stored_wavelengths(*alpha1_);
        return stored_wavelengths(*alpha1_, alpha2_, ratio_ && *ratio_ > 0.0 ? ratio_ : std::nullopt);
    }

    void end_element(std::string_view name) override {
        gathering_ = nullptr;
        if (name == "Datum" && in_datum_) {
            in_datum_ = false;
            read_row();
        } else if (name == "DataRoute" && in_route_) {
            in_route_ = false;
            if (scan_.intensity.empty() && scan_.refusal.empty()) scan_.refusal = scan_name() + " holds no points";
            scan_.metadata.time_per_step = time_per_step();
            if (!scan_.refusal.empty()) {
                scan_.angles.clear();
                scan_.intensity.clear();
            }
            file_.scans.push_back(std::move(scan_));
        }
    }

    void text(std::string_view characters) override {
        if (in_datum_) row_.append(characters);
        if (gathering_ != nullptr) gathering_->append(characters);
    }

    /// The member's <TimeStampStarted>, as it stands.
    std::string started;

private:
    // The first Value attribute of an element of the name; later ones (an
    // instruction may repeat the tube) do not replace it.
    static void read_value(const char** attributes, std::optional<double>& kept) {
        if (kept) return;
        const char* value = xml_attribute(attributes, "Value");
        double number = 0.0;
        if (value != nullptr && read_double(trimmed_text(value), number)) kept = number;
    }

    std::string scan_name() const { return "scan " + std::to_string(file_.scans.size() + 1); }

    // The seconds a step of the route counted: the effective time where it
    // is given, else the time set; none where neither is a positive number.
    std::optional<double> time_per_step() const {
        for (const std::string* text : {&time_effective_, &time_set_}) {
            double seconds = 0.0;
            if (read_double(trimmed_text(*text), seconds) && seconds > 0.0) return seconds;
        }
        return std::nullopt;
    }

    void read_row() {
        if (!scan_.refusal.empty()) return;
        if (two_theta_ < 0) {
            scan_.refusal = scan_name() + " has no 2-theta axis";
            return;
        }
        // time, flag, the axes' positions, the counts: the 2-theta column is
        // where <ScanAxisInfo> puts it, and the counts are the last value,
        // however many values a row holds (files hold more than the axes
        // listed, such as a second counter).
        const std::size_t angle_column = static_cast<std::size_t>(two_theta_) + 2;
        std::size_t at = 0;
        std::size_t column = 0;
        double angle = 0.0;
        std::string_view last;
        for (std::string_view token = next_word(row_, at, ','); !token.empty(); token = next_word(row_, at, ',')) {
            if (column == angle_column && !read_double(token, angle)) {
                problem = scan_name() + " has a row whose 2-theta is not a number";
                return;
            }
            last = token;
            ++column;
        }
        float counts = 0.0f;
        const std::size_t wanted = static_cast<std::size_t>(axes_) + 3;
        if (column < wanted) {
            problem = scan_name() + " has a row of " + std::to_string(column) + " values, fewer than " +
                      std::to_string(wanted);
            return;
        }
        if (!read_float(last, counts)) {
            problem = scan_name() + " has a row whose counts are not a number";
            return;
        }
        scan_.angles.push_back(angle);
        scan_.intensity.push_back(counts);
    }

    ScanFile& file_;
    Scan scan_;
    std::string row_;
    std::string* gathering_ = nullptr;  // the text of the element being read, where it is wanted
    std::string time_set_, time_effective_;
    bool in_route_ = false;
    bool in_datum_ = false;
    int axes_ = 0;
    int two_theta_ = -1;
    std::optional<double> alpha1_;
    std::optional<double> alpha2_;
    std::optional<double> ratio_;
};

/// The SampleName attribute of <MeasurementInfo> and the text of
/// <InstrumentDescription><InstrumentName> in a DataContainer member.
class ContainerHandler final : public XmlHandler {
public:
    std::string sample_name;
    std::string instrument;

    void start_element(std::string_view name, const char** attributes) override {
        if (name == "MeasurementInfo" && sample_name.empty()) {
            const char* value = xml_attribute(attributes, "SampleName");
            if (value != nullptr) sample_name = trimmed_text(value);
        } else if (name == "InstrumentDescription") {
            in_description_ = true;
        } else if (in_description_ && name == "InstrumentName" && instrument.empty()) {
            gathering_ = true;
        }
    }
    void end_element(std::string_view name) override {
        if (gathering_) instrument = std::string(trimmed_text(instrument));
        gathering_ = false;
        if (name == "InstrumentDescription") in_description_ = false;
    }
    void text(std::string_view characters) override {
        if (gathering_) instrument.append(characters);
    }

private:
    bool in_description_ = false;
    bool gathering_ = false;
};

}  // namespace

bool looks_like_brml(std::string_view bytes) {
    return zip_has_member(bytes, is_raw_data);
}

ScanFile read_brml_file(std::string_view bytes) {
    if (!looks_like_brml(bytes)) return wrong_kind_file("not a BRML archive");
    const ZipDirectory directory = read_zip_directory(bytes);
    if (!directory.problem.empty()) return damaged_file(directory.problem);

    std::vector<const ZipMember*> raw_data;
    const ZipMember* container = nullptr;
    for (const ZipMember& member : directory.members) {
        if (is_raw_data(member.name)) raw_data.push_back(&member);
        if (container == nullptr && is_data_container(member.name)) container = &member;
    }
    if (raw_data.empty()) return damaged_file("no Experiment*/RawData*.xml member");
    std::stable_sort(raw_data.begin(), raw_data.end(), [](const ZipMember* left, const ZipMember* right) {
        const MemberNumbers a = numbered_member(left->name, "Experiment", "RawData", ".xml");
        const MemberNumbers b = numbered_member(right->name, "Experiment", "RawData", ".xml");
        return a.folder != b.folder ? a.folder < b.folder : a.file < b.file;
    });

    std::string contents;
    std::string problem;
    std::string title;
    std::string instrument;
    if (container != nullptr) {
        ContainerHandler handler;
        if (!read_zip_member(bytes, *container, contents, problem)) return damaged_file(problem);
        if (!parse_xml(contents, handler, problem)) return damaged_file(std::string(container->name) + ": " + problem);
        title = handler.sample_name;
        instrument = handler.instrument;
    }

    ScanFile file;
    for (const ZipMember* member : raw_data) {
        RawDataHandler handler(file);
        const std::size_t first_scan = file.scans.size();
        if (!read_zip_member(bytes, *member, contents, problem)) return damaged_file(problem);
        if (!parse_xml(contents, handler, problem)) return damaged_file(std::string(member->name) + ": " + problem);
        for (std::size_t k = first_scan; k < file.scans.size(); ++k) {
            file.scans[k].wavelengths = handler.wavelengths();
            file.scans[k].metadata.date = trimmed_text(handler.started);
        }
    }
    if (file.scans.empty()) return damaged_file("no data route");
    for (Scan& scan : file.scans) {
        scan.title = title;
        scan.metadata.sample_name = title;
        scan.metadata.instrument = instrument;
    }
    return file;
}
