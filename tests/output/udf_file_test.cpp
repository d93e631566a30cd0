#include "output/output_fixture.h"
#include "output/udf_file.h"

namespace {

// Records 2 and 4 to 15 are the same in every file.
const std::string title1_record = "Title1,Powconv program ,/\r\n";
const std::string instrument_records =
    "DiffrType,PW3710,/\r\n"
    "DiffrNumber,1,/\r\n"
    "Anode, Cu,/\r\n"
    "LabdaAlpha1, 1.54060,/\r\n"
    "LabdaAlpha2, 1.54439,/\r\n"
    "RatioAlpha21, 0.50000,/\r\n"
    "DivergenceSlit,Fixed,1,/\r\n"
    "ReceivingSlit,0.1,/\r\n"
    "MonochromatorUsed,NO  ,/\r\n"
    "GeneratorVoltage,  40,/\r\n"
    "TubeCurrent,  20,/\r\n"
    "FileDateTime,21-janv-2002 09:16:36,/\r\n";
const std::string scan_records =
    "ScanType,STEP,/\r\n"
    "ScanStepTime,    5.00,/\r\n"
    "RawScan\r\n";

// Records 1 to 20 for set_quartz_header().
const std::string quartz_keywords =
    "SampleIdent,QUARTZ S,/\r\n" + title1_record + "Title2,QUARTZ S,/\r\n" + instrument_records +
    "DataAngleRange,  10.0000,  79.9800,/\r\n"
    "ScanStepSize,    0.020,/\r\n" +
    scan_records;

const std::string record_1_to_8 = "       1,       2,       3,       4,       5,       6,       7,       8\r\n";

}  // namespace

using UdfFile = OutputFile;

TEST_F(UdfFile, KeywordRecordsThenCountsInWholeRecordsOfEightThenSlash) {
    struct Case { int n; std::string count_records; };
    const Case cases[] = {
        {0, ""},
        {-1, ""},
        {8, record_1_to_8},
        {10, record_1_to_8 + "       9,      10,       0,       0,       0,       0,       0,       0\r\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        set_quartz_header();
        set_ascending_points(c.n);
        EXPECT_EQ(capture(write_udf_file), quartz_keywords + c.count_records + "/\r\n")
            << "N = " << c.n;
    }
}

TEST_F(UdfFile, ShortTitleKeepsItsBlanksInTheEightTitleColumns) {
    pattern.title = "AB";
    pattern.start_angle = 5.0f;
    pattern.end_angle = 404.99f;
    pattern.step = 0.01f;
    EXPECT_EQ(capture(write_udf_file),
              "SampleIdent,AB      ,/\r\n" + title1_record + "Title2,AB      ,/\r\n" + instrument_records +
                  "DataAngleRange,   5.0000, 404.9900,/\r\n"
                  "ScanStepSize,    0.010,/\r\n" +
                  scan_records + "/\r\n");
}

// The eight title columns take whole characters only: 日本語 keeps two of
// its three-byte characters and two blanks, not the first bytes of a third.
TEST_F(UdfFile, TitleIsCutBetweenCharacters) {
    struct Case {
        std::string title, columns;
    };
    const Case cases[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x97\xA5\xE6\x9C\xAC  "},
        {"Gr\xC3\xBCnerde", "Gr\xC3\xBCnerd"},
        {"Gr\xC3\xBCnerd", "Gr\xC3\xBCnerd"},
        {"Quarz\xC3\xBC", "Quarz\xC3\xBC "},
        {"Quartz \xC3\xBC", "Quartz  "},
    };
    for (const Case& c : cases) {
        SetUp();
        set_quartz_header();
        pattern.title = c.title;
        const std::string bytes = capture(write_udf_file);
        EXPECT_EQ(bytes.substr(0, bytes.find("Title1")), "SampleIdent," + c.columns + ",/\r\n") << c.title;
        EXPECT_NE(bytes.find("Title2," + c.columns + ",/\r\n"), std::string::npos) << c.title;
    }
}

TEST_F(UdfFile, CountRecordIsSeventyOneColumnsWithNoCommaAfterTheLastCount) {
    const std::int32_t counts[] = {1234, 99, 0, -2, 15, 7, 100000, 2, 12345678, 123456789, -1234567,
                                   -12345678, INT32_MIN, INT32_MAX};
    set_quartz_header();
    pattern.n = 14;
    for (int k = 0; k < 14; ++k) pattern.count[k] = counts[k];
    EXPECT_EQ(capture(write_udf_file),
              quartz_keywords +
                  "    1234,      99,       0,      -2,      15,       7,  100000,       2\r\n"
                  "12345678,********,-1234567,********,********,********,       0,       0\r\n"
                  "/\r\n");
}

TEST_F(UdfFile, StaleCountsAfterTheLastPointAreWrittenAsZero) {
    set_quartz_header();
    pattern.n = 334;
    for (int i = 0; i < 333; ++i) pattern.count[i] = 30;
    pattern.count[333] = 10;
    for (int i = 334; i < 1000; ++i) pattern.count[i] = 10;
    const std::string bytes = capture(write_udf_file);
    ASSERT_EQ(bytes.size(), quartz_keywords.size() + 42u * 73u + 3u);
    EXPECT_EQ(bytes.substr(quartz_keywords.size() + 41 * 73),
              "      30,      30,      30,      30,      30,      10,       0,       0\r\n/\r\n");
}

// The radiation records give the pattern's wavelengths where it has them:
// the anode where they are one of the table's, K-alpha1 and K-alpha2 (a
// single wavelength twice, with a ratio of 0), each with five decimals or
// more where it needs them; where it has none, Cu's as the dialogue writes.
TEST_F(UdfFile, RadiationRecordsGiveThePatternsWavelengths) {
    struct Case { Wavelengths wavelengths; std::string records; };
    const Case cases[] = {
        {stored_wavelengths(1.5406, 1.54439, 0.5),
         "Anode, Cu,/\r\nLabdaAlpha1, 1.54060,/\r\nLabdaAlpha2, 1.54439,/\r\nRatioAlpha21, 0.50000,/\r\n"},
        // GSAS's parameter file and --wavelength Mo.
        {stored_wavelengths(1.5405, 1.5443, 0.5),
         "Anode, Cu,/\r\nLabdaAlpha1, 1.54050,/\r\nLabdaAlpha2, 1.54430,/\r\nRatioAlpha21, 0.50000,/\r\n"},
        {stored_wavelengths(0.709319, 0.713609, 0.5),
         "Anode, Mo,/\r\nLabdaAlpha1, 0.709319,/\r\nLabdaAlpha2, 0.713609,/\r\nRatioAlpha21, 0.50000,/\r\n"},
        // A pair whose ratio the file does not give: 0.5, as .instprm has it.
        {stored_wavelengths(1.78897, 1.79285),
         "Anode, Co,/\r\nLabdaAlpha1, 1.78897,/\r\nLabdaAlpha2, 1.79285,/\r\nRatioAlpha21, 0.50000,/\r\n"},
        {stored_wavelengths(1.0, 1.004, 0.25),
         "LabdaAlpha1, 1.00000,/\r\nLabdaAlpha2, 1.00400,/\r\nRatioAlpha21, 0.25000,/\r\n"},
        // One wavelength: a synchrotron's (2amino.gda), Cu's K-alpha1 alone
        // and the mean of its pair, one beyond the pair, and a neutron one.
        {stored_wavelengths(1.149024),
         "LabdaAlpha1, 1.149024,/\r\nLabdaAlpha2, 1.149024,/\r\nRatioAlpha21, 0.00000,/\r\n"},
        {stored_wavelengths(1.540598),
         "Anode, Cu,/\r\nLabdaAlpha1, 1.540598,/\r\nLabdaAlpha2, 1.540598,/\r\nRatioAlpha21, 0.00000,/\r\n"},
        {stored_wavelengths(1.5418),
         "Anode, Cu,/\r\nLabdaAlpha1, 1.54180,/\r\nLabdaAlpha2, 1.54180,/\r\nRatioAlpha21, 0.00000,/\r\n"},
        {stored_wavelengths(1.5451),
         "LabdaAlpha1, 1.54510,/\r\nLabdaAlpha2, 1.54510,/\r\nRatioAlpha21, 0.00000,/\r\n"},
        {stored_wavelengths(12.5),
         "LabdaAlpha1, 12.50000,/\r\nLabdaAlpha2, 12.50000,/\r\nRatioAlpha21, 0.00000,/\r\n"},
    };
    const std::string before = "DiffrNumber,1,/\r\n", after = "DivergenceSlit,";
    for (const Case& c : cases) {
        set_quartz_header();
        set_ascending_points(8);
        pattern.wavelengths = c.wavelengths;
        const std::string bytes = capture(write_udf_file);
        const std::size_t from = bytes.find(before) + before.size();
        EXPECT_EQ(bytes.substr(from, bytes.find(after) - from), c.records) << c.wavelengths.alpha1;
        // The rest as without a wavelength.
        pattern.wavelengths.reset();
        const std::string fixed = capture(write_udf_file);
        EXPECT_EQ(bytes.substr(0, from), fixed.substr(0, from));
        EXPECT_EQ(bytes.substr(bytes.find(after)), fixed.substr(fixed.find(after)));
    }
}
