// What a file states of its measurement (time per step, sample, scan axis,
// date, instrument), as each kind's reader finds it; and the command line's
// read keeps it with each converted scan, its texts as UTF-8.
#include "input/scans/scan_metadata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "input/input_file.h"
#include "input/scans/scan_kinds.h"
#include "input/scans/stated_date.h"
#include "scan_fixtures.h"
#include "support/program_run.h"

namespace {

using scan_fixtures::build_zip;
using scan_fixtures::instrument_file;
using scan_fixtures::second_set_file;

void expect_metadata(const ScanMetadata& found, const ScanMetadata& expected) {
    EXPECT_EQ(found.time_per_step.has_value(), expected.time_per_step.has_value());
    if (found.time_per_step && expected.time_per_step) {
        EXPECT_DOUBLE_EQ(*found.time_per_step, *expected.time_per_step);
    }
    EXPECT_EQ(found.sample_name, expected.sample_name);
    EXPECT_EQ(found.scan_axis, expected.scan_axis);
    EXPECT_EQ(found.date, expected.date);
    EXPECT_EQ(found.instrument, expected.instrument);
}

// The first scan of a file, read as the kind detection finds, which must be `word`.
ScanFile read_as(const std::string& bytes, std::string_view word) {
    const ScanKind* kind = nullptr;
    ScanFile file = read_of_detected_kind(bytes, kind);
    EXPECT_NE(kind, nullptr);
    if (kind != nullptr) {
        EXPECT_EQ(kind->word, word);
    }
    EXPECT_EQ(file.problem, ScanFileProblem::none) << file.message;
    EXPECT_FALSE(file.scans.empty());
    return file;
}

// Each real file that states any of it, and files of kinds that state none.
TEST(ScanMetadata, RealFilesAsTheyStateIt) {
    const struct {
        const char* name;
        bool second_set;
        const char* kind;
        ScanMetadata expected;
    } cases[] = {
        {"Scan_C1.xrdml", false, "xrdml",
         {15.24, "", "Gonio", "2020-11-06T18:09:37+00:00", "EMPYREAN"}},
        // The effective time of a position-sensitive detector's step (its
        // channels' 0.65 s each), as Bruker's conversion to RAW stores it.
        {"TiOF.brml", false, "brml",
         {124.8, "TiOF 18F.2", "Coupled TwoTheta/Theta", "2025-02-26T10:47:52.8708798+00:00", "D2-205064"}},
        // 0.02 degrees at 12 degrees a minute.
        {"JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx", false, "rasx",
         {0.1, "JO_KL_16_ZF", "TwoThetaTheta", "2025-03-07T13:28:15Z", "SmartLab"}},
        // Day and month in an order the file does not say: kept as written.
        {"Cu3Au-1.raw", false, "raw", {0.5, "Cu3Au-1", "", "06/05/08 11:45:35", ""}},
        {"TiO2.raw", false, "raw",
         {static_cast<double>(77.9f), "TiO2", "Locked Coupled", "07/11/2018 15:55:31", ""}},
        {"BT86_.UXD", false, "uxd", {0.5, "BT86", "COUPLED", "2010-03-04T20:59:14", ""}},
        {"DMC_578.dat", true, "psi", {std::nullopt, "Unknown", "", "2021-12-22T10:35:24", ""}},
        {"dy.dat", true, "psi", {std::nullopt, "", "", "1993-03-31T04:58", ""}},
        // Kinds whose layout has no place for any of it: a title line at most.
        {"example_ocx.xy", false, "columns", {}},
        {"A_SI3N4.XRA", false, "gsas", {}},
        {"si3n4r.dat", true, "fullprof", {}},
        {"cuf1k.dat", true, "ill", {}},
        {"la.dat", true, "d1b", {}},
        {"d1a_edb.cif", true, "cif", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScanFile file = read_as(c.second_set ? second_set_file(c.name) : instrument_file(c.name), c.kind);
        if (!file.scans.empty()) expect_metadata(file.scans[0].metadata, c.expected);
    }
}

// Kinds with no real file here, from small files of their layouts; each
// XRDML scan states its own time and start.
TEST(ScanMetadata, SmallFilesOfEachLayout) {
    const std::string xrdml =
        "<?xml version=\"1.0\"?>\n<xrdMeasurements><comment><entry>Goniometer=PW3050/60</entry>"
        "<entry>Diffractometer system=XPERT-PRO; Tube=Cu</entry></comment>"
        "<sample><id>S-7</id><name></name></sample><xrdMeasurement>"
        "<scan scanAxis=\"2Theta-Omega\"><header><startTimeStamp>2011-05-02T09:00:00</startTimeStamp></header>"
        "<dataPoints><positions axis=\"2Theta\"><startPosition>10</startPosition><endPosition>11</endPosition>"
        "</positions><commonCountingTime unit=\"seconds\">2.5</commonCountingTime><counts>1 2</counts></dataPoints>"
        "</scan><scan scanAxis=\"Gonio\"><dataPoints><positions axis=\"2Theta\"><startPosition>10</startPosition>"
        "<endPosition>11</endPosition></positions><counts>1 2</counts></dataPoints></scan></xrdMeasurement>"
        "</xrdMeasurements>\n";
    const std::string cif =
        "data_q\n_pd_meas.step_count_time 2.0\n_pd_meas_datetime_initiated 1992-03-23T17:20\n"
        "_diffrn_measurement_device_type 'Siemens D500'\n_pd_meas_2theta_range_min 10.0\n"
        "_pd_meas_2theta_range_max 10.02\n_pd_meas_2theta_range_inc 0.02\nloop_\n_pd_meas_counts_total\n5\n6\n";
    const std::string brml =
        build_zip({{"Experiment0/RawData0.xml",
                    "<RawData><TimeStampStarted>2024-01-02T03:04:05</TimeStampStarted><DataRoutes><DataRoute>"
                    "<ScanInformation ScanName=\"TwoTheta\"><TimePerStep>1.5</TimePerStep><ScanAxes>"
                    "<ScanAxisInfo AxisId=\"TwoTheta\"/></ScanAxes></ScanInformation>"
                    "<Datum>1,1,10,5</Datum><Datum>1,1,10.02,6</Datum></DataRoute></DataRoutes></RawData>"}})
            .bytes;
    const struct {
        const char* what;
        std::string bytes;
        const char* kind;
        std::size_t scan;
        ScanMetadata expected;
    } cases[] = {
        {"xrdml, first scan", xrdml, "xrdml", 0, {2.5, "S-7", "2Theta-Omega", "2011-05-02T09:00:00", "XPERT-PRO"}},
        {"xrdml, second scan", xrdml, "xrdml", 1, {std::nullopt, "S-7", "Gonio", "", "XPERT-PRO"}},
        // The time set where no effective time is given; the scan's own
        // name where none is shown.
        {"brml", brml, "brml", 0, {1.5, "", "TwoTheta", "2024-01-02T03:04:05", ""}},
        {"cif", cif, "cif", 0, {2.0, "", "", "1992-03-23T17:20", "Siemens D500"}},
        {"ras",
         "*RAS_DATA_START\n*RAS_HEADER_START\n*FILE_SAMPLE \"quartz\"\n*MEAS_SCAN_AXIS_X \"TwoThetaOmega\"\n"
         "*RAS_HEADER_END\n*RAS_INT_START\n10.00 5 1\n10.02 6 1\n*RAS_INT_END\n*RAS_DATA_END\n",
         "ras", 0, {std::nullopt, "quartz", "TwoThetaOmega", "", ""}},
        {"asc",
         "*SAMPLE = \"quartz\"\n*BEGIN\n*SCAN_AXIS = 2THETA\n*START = 10.0\n*STEP = 0.02\n*COUNT = 2\n 1, 2\n*END\n*EOF\n",
         "asc", 0, {std::nullopt, "quartz", "2THETA", "", ""}},
        {"udf", "SampleIdent,quartz ,/\nDataAngleRange,10.0,10.02,/\nScanStepSize,0.02,/\nRawScan\n5,6/\n", "udf", 0,
         {std::nullopt, "quartz", "", "", ""}},
        // A step time that is no time is passed over, as before.
        {"uxd", "_SAMPLE='quartz'\n_DATEMEASURED='7-may-1999 08:15'\n_STEPTIME=none\n_START=10\n_STEPSIZE=0.02\n"
                "_COUNTS\n5 6\n",
         "uxd", 0, {std::nullopt, "quartz", "", "1999-05-07T08:15", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScanFile file = read_as(c.bytes, c.kind);
        ASSERT_LT(c.scan, file.scans.size());
        expect_metadata(file.scans[c.scan].metadata, c.expected);
    }
}

// ISO 8601 where the form says every part plainly; as written otherwise.
TEST(ScanMetadata, DatesAsIsoWhereTheirFormConverts) {
    const struct {
        const char* written;
        const char* stated;
    } cases[] = {
        {"04-Mar-2010 20:59:14", "2010-03-04T20:59:14"},
        {" 31-MAR-1993 04:58 ", "1993-03-31T04:58"},
        {"2-september-2001", "2001-09-02"},
        {"2021-12-22 10:35:24", "2021-12-22T10:35:24"},
        {"2020-11-06T18:09:37+00:00", "2020-11-06T18:09:37+00:00"},
        // Two-digit years, numbered months in either order, and what is no date.
        {"27-NOV-92 10:32:00", "27-NOV-92 10:32:00"},
        {"06/05/08 11:45:35", "06/05/08 11:45:35"},
        {"31-Foo-1993", "31-Foo-1993"},
        {"2021-13-22", "2021-13-22"},
        {"04-Mar-2010 25:00", "04-Mar-2010 25:00"},
        {"04-Mar-2010 20:59 later", "04-Mar-2010 20:59 later"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(stated_date(c.written), c.stated) << c.written;
}

// The command line's read keeps each scan's metadata, its texts decoded to
// UTF-8 as titles are (a byte of an 8-bit code page as its Latin-1 character).
TEST(ScanMetadata, KeptWithEachConvertedScanAsUtf8) {
    const std::string dir = make_temp_dir();
    const std::string name = dir + "/caf.uxd";
    write_file(name, "_SAMPLE='caf\xE9'\n_DATEMEASURED='04-Mar-2010 20:59:14'\n_DRIVE='COUPLED'\n_STEPTIME=2\n"
                     "_START=10\n_STEPSIZE=0.02\n_COUNTS\n5 6 7\n_DRIVE='2THETA'\n_STEPTIME=3\n_START=20\n"
                     "_STEPSIZE=0.02\n_COUNTS\n5 6 7\n");
    InputFile file;
    InputRequest request;
    request.name = name;
    request.shown = "caf.uxd";
    request.fallback_title = "t";
    ASSERT_FALSE(read_input_file(request, file));
    ASSERT_EQ(file.scans.size(), 2u);
    expect_metadata(file.scans[0].metadata, {2.0, "caf\xC3\xA9", "COUPLED", "2010-03-04T20:59:14", ""});
    expect_metadata(file.scans[1].metadata, {3.0, "caf\xC3\xA9", "2THETA", "2010-03-04T20:59:14", ""});
    std::filesystem::remove_all(dir);
}

}  // namespace
