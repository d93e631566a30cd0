/*
 * Checks the XRDML reader on a real instrument file and on small documents built by `xrdml`,
 * `scan` and `start_end`. Each test passes bytes to `read_xrdml_file` and inspects the `ScanFile`
 * it returns. A problem in one scan goes into that scan's `refusal` while the file's `problem`
 * stays none. Broken XML, non-numbers, mismatched lengths, an empty measurement or a DOCTYPE make
 * the whole file damaged, with an exact message.
 */
#include "input/scans/xrdml_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scan_fixtures.h"

namespace {

using scan_fixtures::expect_scan;
using scan_fixtures::instrument_file;

// An XRDML document around the given scans, with a <sample> of that id and name.
std::string xrdml(const std::string& scans, const std::string& id = "S-7", const std::string& name = "quartz") {
    // The `<preparedBy><name>` inside `<sample>` is a second `<name>` element, so the tests can
    // tell that the title comes from the sample's own `<name>` and not from any `<name>`.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<xrdMeasurements xmlns=\"http://www.xrdml.com/XRDMeasurement/2.1\">\n"
           " <sample type=\"To be analyzed\"><id>" + id + "</id><name>" + name + "</name>"
           "<preparedBy><name>not the title</name></preparedBy></sample>\n"
           " <xrdMeasurement measurementType=\"Scan\">\n" + scans + " </xrdMeasurement>\n</xrdMeasurements>\n";
}

// The header's author `<name>` is one more `<name>` that must not become the title; `data_points`
// goes inside `<dataPoints>` unchanged.
std::string scan(const std::string& data_points) {
    return "  <scan appendNumber=\"0\"><header><author><name>someone</name></author></header>"
           "<dataPoints>" + data_points + "</dataPoints></scan>\n";
}

// Two axes of start and end positions: the scans take their angles from the 2Theta pair, 10.00 to
// 10.10, and the Omega pair is there beside it.
const std::string start_end =
    "<positions axis=\"2Theta\" unit=\"deg\"><startPosition>10.00</startPosition><endPosition>10.10</endPosition></positions>"
    "<positions axis=\"Omega\" unit=\"deg\"><startPosition>5.00</startPosition><endPosition>5.05</endPosition></positions>";

TEST(XrdmlFile, RealFileWithIntensitiesAndStartAndEnd) {
    const ScanFile file = read_xrdml_file(instrument_file("Scan_C1.xrdml"));
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 1u);
    // The real file's angles come from a start and an end, not from a list, so no angle is stored
    // per point.
    EXPECT_FALSE(file.scans[0].angle_per_point);
    // The file's sample has neither name nor id: the caller uses the base name.
    expect_scan(file.scans[0], {"", 7181, 5.00475563, 0.016711269, 124.991667, {374, 401, 382}, 158}, 1e-9);
}

// Four scans in one document: counts split over a line break, listed positions, a scan with only
// Omega positions, and one with both `<counts>` and `<intensities>`.
TEST(XrdmlFile, CountsListPositionsAndSeveralScans) {
    const ScanFile file = read_xrdml_file(xrdml(
        scan(start_end + "<counts unit=\"counts\">5 6 7.5\n 8 9 10</counts>") +
        scan("<positions axis=\"2Theta\" unit=\"deg\"><listPositions>20.0 20.5 21.0</listPositions></positions>"
             "<intensities unit=\"counts\">1 2 3</intensities>") +
        scan("<positions axis=\"Omega\" unit=\"deg\"><startPosition>1</startPosition><endPosition>2</endPosition></positions>"
             "<intensities unit=\"counts\">1 2</intensities>") +
        scan(start_end + "<counts unit=\"counts\">1 2</counts><intensities unit=\"counts\">3 4</intensities>")));
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 4u);
    // Six counts over 10.00 to 10.10 give five intervals, so the step is 0.10 / 5 = 0.02.
    expect_scan(file.scans[0], {"quartz", 6, 10.0, 0.02, 10.1, {5, 6, 7.5f, 8, 9}, 10}, 1e-12);
    EXPECT_TRUE(file.scans[1].angle_per_point);
    EXPECT_EQ(file.scans[1].angles, (std::vector<double>{20.0, 20.5, 21.0}));
    // Listed positions 20.0, 20.5 and 21.0 still yield a start of 20, a step of 0.5 and an end of
    // 21.
    expect_scan(file.scans[1], {"quartz", 3, 20.0, 0.5, 21.0, {1, 2}, 3});
    // Scans are numbered from 1 in messages, so index 2 is "scan 3"; the refusal stays on that
    // scan and the file is still read.
    EXPECT_EQ(file.scans[2].refusal, "scan 3 has no 2-theta positions");
    // <intensities> is taken over <counts> when a scan has both.
    expect_scan(file.scans[3], {"quartz", 2, 10.0, 0.1, 10.1, {3}, 4}, 1e-12);
}

// The scan axis decides: a rocking curve or a pole figure is refused with its
// axis even where it holds 2-theta positions; the coupled axes convert.
TEST(XrdmlFile, AScanOfAnotherAxisIsRefused) {
    // Each scan has the same 2Theta positions and six intensities, so only the `scanAxis`
    // attribute differs between them.
    const auto with_axis = [](const std::string& axis) {
        return "  <scan appendNumber=\"0\" scanAxis=\"" + axis + "\"><dataPoints>" + start_end +
               "<intensities unit=\"counts\">1 2 3 4 5 6</intensities></dataPoints></scan>\n";
    };
    const ScanFile file = read_xrdml_file(
        xrdml(with_axis("Omega") + with_axis("Gonio") + with_axis("2Theta-Omega") + with_axis("Phi")));
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 4u);
    // Omega and Phi are refused by name, while Gonio and 2Theta-Omega pass with an empty refusal.
    EXPECT_EQ(file.scans[0].refusal, "scan 1: a scan of Omega (scanAxis), not of 2-theta");
    EXPECT_TRUE(file.scans[1].refusal.empty());
    EXPECT_TRUE(file.scans[2].refusal.empty());
    EXPECT_EQ(file.scans[3].refusal, "scan 4: a scan of Phi (scanAxis), not of 2-theta");
}

TEST(XrdmlFile, TitleIsTheSampleNameElseItsId) {
    const std::string one = scan(start_end + "<counts>1 2</counts>");
    // The surrounding spaces of the sample name are trimmed; an empty name falls back to the id,
    // and with both empty the title stays empty.
    EXPECT_EQ(read_xrdml_file(xrdml(one, "S-7", " quartz ")).scans.at(0).title, "quartz");
    EXPECT_EQ(read_xrdml_file(xrdml(one, "S-7", "")).scans.at(0).title, "S-7");
    EXPECT_EQ(read_xrdml_file(xrdml(one, "", "")).scans.at(0).title, "");
}

// A count below the float range is read as 0, as every kind reads it;
// one beyond it is no number.
TEST(XrdmlFile, CountsBeyondTheFloatRange) {
    // 1e-50 and -1e-50 are below the smallest float, so they are read as zero.
    const ScanFile file = read_xrdml_file(xrdml(scan(start_end + "<intensities>5 1e-50 -1e-50 7</intensities>")));
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 1u);
    EXPECT_EQ(file.scans[0].intensity, (std::vector<float>{5, 0, 0, 7}));
    // The negative value underflows to -0, and `signbit` tells it apart from +0.
    EXPECT_TRUE(std::signbit(file.scans[0].intensity[2]));
    // 1e39 is above the largest float, about 3.4e38, so the whole file is damaged, not just the
    // scan.
    const ScanFile beyond = read_xrdml_file(xrdml(scan(start_end + "<intensities>5 1e39</intensities>")));
    EXPECT_EQ(beyond.problem, ScanFileProblem::damaged);
    EXPECT_EQ(beyond.message, "scan 1 holds \"1e39\", which is not a number");
}

TEST(XrdmlFile, DamagedDocumentsAreRefusedWithAReason) {
    const std::string good = xrdml(scan(start_end + "<counts>1 2</counts>"));
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "XML error at line 5: unclosed token"},
        {"a value that is not a number", xrdml(scan(start_end + "<counts>1 two</counts>")),
         "scan 1 holds \"two\", which is not a number"},
        {"more positions than intensities",
         xrdml(scan("<positions axis=\"2Theta\"><listPositions>1 2 3</listPositions></positions><counts>1 2</counts>")),
         "scan 1 has 3 positions for 2 intensities"},
        {"no scan", xrdml(""), "no scan"},
    };
    // Every case must give `damaged` and the exact message; "no scan" comes from a measurement
    // with no `<scan>` at all.
    for (const auto& c : cases) {
        const ScanFile file = read_xrdml_file(c.bytes);
        EXPECT_EQ(file.problem, ScanFileProblem::damaged) << c.what;
        EXPECT_EQ(file.message, c.message) << c.what;
    }
}

// A DOCTYPE could declare entities that expand a billion times or read a
// local file: the document is refused before any of it is read.
TEST(XrdmlFile, DocumentTypeDeclarationsAreRefused) {
    // `&secret;` is defined only by the DOCTYPE, so the document would never parse without that
    // declaration being read.
    const std::string body = "<xrdMeasurements><sample><name>&secret;</name></sample>" +
                             scan(start_end + "<counts>1 2</counts>") + "</xrdMeasurements>";
    for (const std::string& doctype :
         {std::string("<!DOCTYPE xrdMeasurements [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"),
          std::string("<!DOCTYPE xrdMeasurements [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">"
                      "<!ENTITY secret \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"),
          std::string("<!DOCTYPE xrdMeasurements SYSTEM \"http://example.invalid/x.dtd\">")}) {
        const std::string document = "<?xml version=\"1.0\"?>\n" + doctype + body;
        // Detection still accepts these documents, so the refusal must come from the reader
        // itself.
        EXPECT_TRUE(looks_like_xrdml(document));
        const ScanFile file = read_xrdml_file(document);
        EXPECT_EQ(file.problem, ScanFileProblem::damaged) << doctype;
        EXPECT_EQ(file.message, "a document type declaration (DOCTYPE), which is not read") << doctype;
    }
}

}  // namespace
