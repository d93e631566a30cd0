// PANalytical XRDML files: see xrdml_file.h.
//
// Of the document only these elements matter, read as they stream past:
//   <comment> <entry>Diffractometer system=NAME, ...</entry> (the instrument)
//   <sample> <id>, <name>
//   <scan scanAxis="..."> <header> <startTimeStamp>
//                         <dataPoints> <positions axis="2Theta"> <startPosition>, <endPosition>
//                                                                or <listPositions>
//                                      <commonCountingTime unit="seconds">
//                                      <intensities> or <counts>
// A scan whose scanAxis is not 2-theta (Omega, Phi, Chi ...; "Gonio" is the
// coupled 2-theta/theta scan), or with no 2-theta positions, is refused by
// number.
#include "input/scans/xrdml_file.h"

#include <optional>
#include <string>
#include <type_traits>

#include "input/scans/containers/xml_parser.h"
#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

namespace {

/// The text element being gathered, if any.
enum class Gather {
    // Each value names the element whose text is being gathered; finish_text uses it to decide
    // where that text goes once the element closes.
    nothing, sample_id, sample_name, start, end, list, intensities, counts, alpha1, alpha2, ratio,
    comment_entry, start_time, counting_time
};

// The parser calls start_element, text and end_element in document order; the in_ flags record
// which enclosing elements are open, gather_ picks the one element whose text collects in text_,
// and each closing scan element turns the per-scan state into a Scan appended to file.
class XrdmlHandler final : public XmlHandler {
public:
    ScanFile file;

    // Only the first matching branch runs, so an element name handled above is never tested
    // against a later branch.
    void start_element(std::string_view name, const char** attributes) override {
        if (name == "comment") {
            in_comment_ = true;
        } else if (in_comment_ && name == "entry") {
            begin(Gather::comment_entry);
        } else if (name == "sample") {
            in_sample_ = true;
        } else if (in_sample_ && depth_in_sample_ == 0 && (name == "id" || name == "name")) {
            begin(name == "id" ? Gather::sample_id : Gather::sample_name);
        } else if (name == "usedWavelength") {
            in_wavelength_ = true;
        } else if (in_wavelength_ && name == "kAlpha1") {
            begin(Gather::alpha1);
        } else if (in_wavelength_ && name == "kAlpha2") {
            begin(Gather::alpha2);
        } else if (in_wavelength_ && name == "ratioKAlpha2KAlpha1") {
            begin(Gather::ratio);
        } else if (name == "scan") {
            begin_scan();
            const char* axis = xml_attribute(attributes, "scanAxis");
            // A missing scanAxis becomes empty, which finish_scan lets through as a 2-theta scan.
            scan_axis_ = axis != nullptr ? axis : "";
        } else if (in_scan_ && name == "dataPoints") {
            in_data_ = true;
        } else if (in_scan_ && name == "startTimeStamp") {
            begin(Gather::start_time);
        } else if (in_data_ && name == "commonCountingTime") {
            const char* unit = xml_attribute(attributes, "unit");
            // A counting time given in another unit is not gathered, so the scan keeps no time per
            // step.
            if (unit == nullptr || std::string_view(unit) == "seconds") begin(Gather::counting_time);
        } else if (in_data_ && name == "positions") {
            const char* axis = xml_attribute(attributes, "axis");
            // Positions of any other axis clear the flag, so their start, end and list are not
            // taken as 2-theta.
            in_two_theta_ = axis != nullptr && std::string_view(axis) == "2Theta";
        } else if (in_two_theta_ && name == "startPosition") {
            begin(Gather::start);
        } else if (in_two_theta_ && name == "endPosition") {
            begin(Gather::end);
        } else if (in_two_theta_ && name == "listPositions") {
            begin(Gather::list);
        } else if (in_data_ && name == "intensities") {
            begin(Gather::intensities);
        } else if (in_data_ && name == "counts") {
            begin(Gather::counts);
        }
        // Counts the elements open inside sample, so only its direct children are read: at
        // <sample><id> the depth is 0 when id starts and back to 0 at </id>, while an id nested
        // one level deeper sees depth 1 and is skipped.
        if (in_sample_ && name != "sample") ++depth_in_sample_;
    }

    void end_element(std::string_view name) override {
        if (in_sample_ && name != "sample") --depth_in_sample_;
        // Gathered text ends at the next closing tag of any name, which for these text-only
        // elements is their own.
        if (gather_ != Gather::nothing) finish_text();
        if (name == "comment") {
            in_comment_ = false;
        } else if (name == "sample") {
            in_sample_ = false;
        } else if (name == "usedWavelength") {
            in_wavelength_ = false;
        } else if (name == "positions") {
            in_two_theta_ = false;
        } else if (name == "dataPoints") {
            in_data_ = false;
        } else if (name == "scan" && in_scan_) {
            finish_scan();
        }
    }

    void text(std::string_view characters) override {
        // The parser may hand one element's text over in several pieces, so they are appended.
        if (gather_ != Gather::nothing) text_.append(characters);
    }

    std::string sample_id;
    std::string sample_name;
    std::string instrument;  // the diffractometer system a comment entry names

private:
    // Clearing here drops text left from an earlier element.
    void begin(Gather what) {
        gather_ = what;
        text_.clear();
    }

    void begin_scan() {
        in_scan_ = true;
        // Resets what one scan gathers so it never inherits another scan's positions or
        // intensities; the wavelengths are not reset and apply to every later scan.
        has_start_ = has_end_ = has_list_ = has_intensities_ = has_counts_ = false;
        start_time_.clear();
        counting_time_.reset();
        angles_.clear();
        intensities_.clear();
        counts_.clear();
    }

    // Numbers from the scans already appended, refused ones included, so the first is "scan 1".
    std::string scan_name() const { return "scan " + std::to_string(file.scans.size() + 1); }

    void finish_text() {
        const Gather what = gather_;
        gather_ = Gather::nothing;
        switch (what) {
            case Gather::sample_id: sample_id = trimmed_text(text_); break;
            case Gather::sample_name: sample_name = trimmed_text(text_); break;
            case Gather::start: has_start_ = read_one(start_); break;
            case Gather::end: has_end_ = read_one(end_); break;
            case Gather::list: has_list_ = read_all(angles_); break;
            case Gather::intensities: has_intensities_ = read_all(intensities_); break;
            case Gather::counts: has_counts_ = read_all(counts_); break;
            case Gather::alpha1: positive_number(alpha1_); break;
            case Gather::alpha2: positive_number(alpha2_); break;
            case Gather::ratio: positive_number(ratio_); break;
            case Gather::comment_entry: instrument_entry(); break;
            case Gather::start_time: start_time_ = trimmed_text(text_); break;
            case Gather::counting_time: positive_number(counting_time_); break;
            case Gather::nothing: break;
        }
    }

    // "Diffractometer system=NAME" among the document's comment entries; the
    // name ends at a comma or semicolon, where another setting may follow.
    void instrument_entry() {
        constexpr std::string_view key = "Diffractometer system=";
        const std::string_view entry = trimmed_text(text_);
        if (!instrument.empty() || !entry.starts_with(key)) return;
        const std::string_view value = entry.substr(key.size());
        // With no comma or semicolon the whole rest is the name: "NAME, x" gives "NAME", and only
        // the first matching entry is kept.
        instrument = trimmed_text(value.substr(0, value.find_first_of(",;")));
    }

    // A wavelength's value, or a counting time; one that is not a positive
    // number is none.
    void positive_number(std::optional<double>& into) {
        double value;
        // A value that fails leaves the optional as it was.
        if (read_double(trimmed_text(text_), value) && value > 0.0) into = value;
    }

    bool read_one(double& value) {
        if (read_double(trimmed_text(text_), value)) return true;
        // On failure the has_ flag stays false, so the scan may fall through to being refused for
        // lack of positions.
        problem = scan_name() + " has a position that is not a number";
        return false;
    }

    template <typename Number>
    bool read_all(std::vector<Number>& values) {
        // Cleared first, so a repeated element replaces the values of an earlier one.
        values.clear();
        std::size_t at = 0;
        for (std::string_view token = next_word(text_, at); !token.empty(); token = next_word(text_, at)) {
            Number value{};
            bool number = false;
            // Intensities and counts are read as float, list positions as double.
            if constexpr (std::is_same_v<Number, float>) number = read_float(token, value);
            else number = read_double(token, value);
            if (!number) {
                // The token is cut to 20 characters for the message.
                problem = scan_name() + " holds \"" + std::string(token.substr(0, 20)) + "\", which is not a number";
                return false;
            }
            values.push_back(value);
        }
        return true;
    }

    void finish_scan() {
        in_scan_ = false;
        Scan scan;
        // Intensities win when a scan holds both intensities and counts.
        scan.intensity = std::move(has_intensities_ ? intensities_ : counts_);
        const std::size_t points = scan.intensity.size();
        if (!scan_axis_.empty() && scan_axis_ != "Gonio" && !names_two_theta(scan_axis_)) {
            scan.refusal = scan_name() + ": a scan of " + scan_axis_ + " (scanAxis), not of 2-theta";
        } else if (!has_intensities_ && !has_counts_) {
            scan.refusal = scan_name() + " holds no intensities";
        } else if (points == 0) {
            scan.refusal = scan_name() + " holds no points";
        } else if (has_list_) {
            // A length mismatch sets problem and appends no scan; in_scan_ is already false.
            if (angles_.size() != points) {
                problem = scan_name() + " has " + std::to_string(angles_.size()) + " positions for " +
                          std::to_string(points) + " intensities";
                return;
            }
            scan.angle_per_point = true;
            scan.angles = std::move(angles_);
            // Left empty after the move so the next scan starts from a known state.
            angles_ = {};
        } else if (has_start_ && has_end_) {
            scan.start = start_;
            // The step spreads the range over the gaps between points: start 10, end 20 and 11
            // points give a step of 1; a single point gives 0.
            scan.step = points > 1 ? (end_ - start_) / static_cast<double>(points - 1) : 0.0;
        } else {
            scan.refusal = scan_name() + " has no 2-theta positions";
        }
        // A refused scan carries no intensities, only its reason.
        if (!scan.refusal.empty()) scan.intensity.clear();
        if (alpha1_) scan.wavelengths = stored_wavelengths(*alpha1_, alpha2_, ratio_);
        scan.metadata.scan_axis = scan_axis_;
        scan.metadata.date = start_time_;
        scan.metadata.time_per_step = counting_time_;
        // Emptied after the move, ready for the next scan.
        intensities_ = {};
        counts_ = {};
        file.scans.push_back(std::move(scan));
    }

    Gather gather_ = Gather::nothing;
    std::string text_;
    bool in_comment_ = false;
    bool in_sample_ = false;
    int depth_in_sample_ = 0;
    bool in_scan_ = false;
    std::string scan_axis_;  // the scan's scanAxis attribute
    std::string start_time_;  // its <startTimeStamp>, ISO 8601 in the files
    std::optional<double> counting_time_;  // its <commonCountingTime>, in seconds
    bool in_data_ = false;
    bool in_two_theta_ = false;
    bool in_wavelength_ = false;
    std::optional<double> alpha1_, alpha2_, ratio_;
    bool has_start_ = false, has_end_ = false, has_list_ = false, has_intensities_ = false, has_counts_ = false;
    double start_ = 0.0, end_ = 0.0;
    std::vector<double> angles_;
    std::vector<float> intensities_;
    std::vector<float> counts_;
};

}  // namespace

bool looks_like_xrdml(std::string_view bytes) {
    return xml_root_element(bytes) == "xrdMeasurements";
}

ScanFile read_xrdml_file(std::string_view bytes) {
    if (!looks_like_xrdml(bytes)) return wrong_kind_file("not an XRDML document");
    XrdmlHandler handler;
    std::string problem;
    if (!parse_xml(bytes, handler, problem)) return damaged_file(problem);
    // A document whose scans were all refused still yields them; only one with no scan element at
    // all is damaged.
    if (handler.file.scans.empty()) return damaged_file("no scan");
    // The sample's name is preferred, its id used when the name is empty.
    const std::string& title = handler.sample_name.empty() ? handler.sample_id : handler.sample_name;
    for (Scan& scan : handler.file.scans) {
        scan.title = title;
        scan.metadata.sample_name = title;
        scan.metadata.instrument = handler.instrument;
    }
    return std::move(handler.file);
}
