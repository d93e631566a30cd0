// NAME.cif: the block of a small case worked out by hand, values with all
// their digits and their uncertainties, the item that holds them, block
// names, unknown values and texts that read as unknown, and random patterns
// read back by this program's CIF reader (gemmi's parser) to the same grid,
// wavelengths and values, and uncertainties to their last digit.
#include <cmath>
#include <random>
#include <string>

#include "input/scans/cif_file.h"
#include "output/cif_file.h"
#include "output/output_fixture.h"
#include "output/program_version.h"

namespace {

using CifOutput = OutputFile;

std::string lines(std::initializer_list<std::string> each) {
    std::string text;
    for (const std::string& line : each) text += line + "\r\n";
    return text;
}

TEST_F(CifOutput, BlockOfASmallCase) {
    set_quartz_header();
    pattern.title = "Quartz \xc3\xa9t\xc3\xa9 1";
    pattern.n = 3;
    pattern.end_angle = 10.04f;
    const float counts[] = {100.0f, 121.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        pattern.intensity[i] = counts[i];
        pattern.error[i] = counting_error(counts[i]);
    }
    pattern.wavelengths = stored_wavelengths(1.5406);
    const std::string version = "'" + std::string(program_version()) + "'";
    EXPECT_EQ(capture(write_cif_file),
              lines({"data_Quartz__t__1", "_computing_data_reduction " + version,
                     "_pd_spec_description \"Quartz \\'et\\'e 1\"", "_diffrn_radiation_wavelength 1.5406",
                     "_pd_meas_number_of_points 3", "_pd_meas_2theta_range_min 10",
                     "_pd_meas_2theta_range_max 10.04", "_pd_meas_2theta_range_inc 0.02", "", "loop_",
                     "_pd_meas_intensity_total", "100(10)", "121(11)", "0.0(10)"}));

    // Values a step has changed, with their uncertainties; a K-alpha pair
    // as a loop with its weights.
    const float values[] = {1234.567f, 0.5f, 99.96f};
    const float errors[] = {35.12f, 0.0f, 0.996f};
    for (int i = 0; i < 3; ++i) {
        pattern.intensity[i] = values[i];
        pattern.error[i] = errors[i];
    }
    pattern.wavelengths = stored_wavelengths(1.540598, 1.544426, 0.5);
    pattern.title = "";
    EXPECT_EQ(capture(write_cif_file),
              lines({"data_pattern", "_computing_data_reduction " + version, "_pd_spec_description ?",
                     "_pd_meas_number_of_points 3", "_pd_meas_2theta_range_min 10",
                     "_pd_meas_2theta_range_max 10.04", "_pd_meas_2theta_range_inc 0.02", "", "loop_",
                     "_diffrn_radiation_wavelength_id", "_diffrn_radiation_wavelength",
                     "_diffrn_radiation_wavelength_wt", "1 1.540598 1.0", "2 1.544426 0.5", "", "loop_",
                     "_pd_proc_intensity_total", "1234.567(35120)", "0.5(0)", "99.96(100)"}));
}

// Each value keeps every digit of its shortest text, as .xye shows it, and
// gets zeros after them only where its uncertainty needs decimals for two
// significant digits; the uncertainty is in units of the last digit,
// rounded half up, a carry giving it a digit more.
TEST_F(CifOutput, ValuesKeepTheirDigitsBesideTheirUncertainty) {
    set_quartz_header();
    pattern.wavelengths = stored_wavelengths(1.5406);
    struct Case { float value, error; const char* text; };
    const Case cases[] = {
        {492.1f, 25.9f, "492.1(259)"},
        {2.732f, 1.7320508f, "2.732(1732)"},
        {2.0f, 1.4142135f, "2.0(14)"},
        {0.0f, 1.0f, "0.0(10)"},
        {1000.0f, 0.3f, "1000.00(30)"},
        {12345.0f, 111.1f, "12345(111)"},
        {30000000.0f, 5477.2256f, "30000000(5477)"},
        {-3.5f, 2.25f, "-3.5(23)"},
        {0.00012f, 0.0000345f, "0.000120(35)"},
        {1e-7f, 1e-8f, "0.000000100(10)"},
        {1.0f, 9.99f, "1.0(100)"},
        {0.5f, 0.0f, "0.5(0)"},
    };
    for (const Case& c : cases) {
        pattern.n = 2;
        // A first value no count, so that none is taken for counts.
        pattern.intensity[0] = 0.25f;
        pattern.error[0] = 0.5f;
        pattern.intensity[1] = c.value;
        pattern.error[1] = c.error;
        const std::string bytes = capture(write_cif_file);
        EXPECT_EQ(bytes.substr(bytes.rfind("\r\n", bytes.size() - 3) + 2), std::string(c.text) + "\r\n")
            << c.value << " " << c.error;
    }
}

// What is unknown is CIF's bare "?": a title of blanks, the weight of a
// K-alpha2 whose ratio the file does not give, the d of an angle of 0. A
// title that reads as "?" or "." is a text, quoted. Each file is read back
// by this program's reader, which takes a bare "?" for no value.
TEST_F(CifOutput, UnknownValuesBareAndTextsQuoted) {
    set_quartz_header();
    pattern.n = 3;
    pattern.end_angle = 10.04f;
    for (int i = 0; i < 3; ++i) {
        pattern.intensity[i] = 4.0f;
        pattern.error[i] = 2.0f;
    }
    const struct {
        std::string title, description;
    } titles[] = {{"?", "'?'"}, {".", "'.'"}, {"   ", "?"}, {"", "?"}, {"a?", "a?"}};
    pattern.wavelengths = stored_wavelengths(1.540593, 1.544414);
    for (const auto& t : titles) {
        pattern.title = t.title;
        const std::string bytes = capture(write_cif_file);
        EXPECT_NE(bytes.find("\r\n_pd_spec_description " + t.description + "\r\n"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("\r\n2 1.544414 ?\r\n"), std::string::npos) << bytes;
        const ScanFile read = read_cif_file(bytes);
        ASSERT_EQ(read.problem, ScanFileProblem::none) << read.message;
        ASSERT_TRUE(read.scans.at(0).wavelengths.has_value());
        EXPECT_EQ(read.scans[0].wavelengths->alpha2, 1.544414);
        EXPECT_FALSE(read.scans[0].wavelengths->ratio.has_value());
    }
    // From 0 degrees: d of the first point unknown, the last (backwards) row.
    pattern.start_angle = 0.0f;
    pattern.end_angle = 0.04f;
    PatternPoints points = points_of(pattern);
    points.axis = Axis::d;
    const std::string bytes = written_bytes(write_cif_file, points);
    EXPECT_EQ(bytes.substr(bytes.size() - 13), "\r\n? 4.0(20)\r\n") << bytes;
    EXPECT_EQ(bytes.find('\''), bytes.find("'powconv")) << "no other quote";
}

// Counts as measured are whole values of at least 0 with the errors of
// counts; values below 0 make the loop net intensities, whose range allows
// them; any other value or error makes it processed ones.
TEST_F(CifOutput, TheItemOfTheValues) {
    set_quartz_header();
    pattern.wavelengths = stored_wavelengths(1.5406);
    struct Case { float value, error; const char* item; };
    const Case cases[] = {
        {16.0f, 4.0f, "_pd_meas_intensity_total"},
        {0.0f, 1.0f, "_pd_meas_intensity_total"},
        {16.5f, counting_error(16.5f), "_pd_proc_intensity_total"},
        {16.0f, 4.5f, "_pd_proc_intensity_total"},
        {-1.0f, 1.0f, "_pd_proc_intensity_net"},
        {-0.25f, 0.5f, "_pd_proc_intensity_net"},
    };
    for (const Case& c : cases) {
        pattern.n = 2;
        pattern.intensity[0] = 9.0f;
        pattern.error[0] = 3.0f;
        pattern.intensity[1] = c.value;
        pattern.error[1] = c.error;
        const std::string bytes = capture(write_cif_file);
        EXPECT_NE(bytes.find("\r\nloop_\r\n" + std::string(c.item) + "\r\n9"), std::string::npos)
            << c.value << " " << c.error << "\n" << bytes;
        EXPECT_EQ(bytes.find("_pd_meas_counts_total"), std::string::npos) << c.value;
    }
    pattern.intensity[1] = INFINITY;
    EXPECT_TRUE(cif_cannot_hold(points_of(pattern), value_range(points_of(pattern))).has_value());
}

// The block's name is the title, a '_' for each character that is not
// printable ASCII or is a blank, cut to CIF 1.1's 75 characters.
TEST_F(CifOutput, BlockNamesOfSeventyFiveCharactersAtMost) {
    set_quartz_header();
    pattern.wavelengths = stored_wavelengths(1.5406);
    pattern.n = 1;
    pattern.intensity[0] = 4.0f;
    pattern.error[0] = 2.0f;
    struct Case { std::string title, name; };
    const Case cases[] = {
        {std::string(90, 'n'), std::string(75, 'n')},
        {std::string(75, 'n'), std::string(75, 'n')},
        {std::string(74, 'n') + "\xc2\xb0" "C", std::string(74, 'n') + "_"},
        {"Quarz 25\xc2\xb0" "C", "Quarz_25_C"},
    };
    for (const Case& c : cases) {
        pattern.title = c.title;
        const std::string bytes = capture(write_cif_file);
        EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "data_" + c.name);
        const ScanFile read = read_cif_file(bytes);
        ASSERT_EQ(read.problem, ScanFileProblem::none) << read.message;
        EXPECT_EQ(read.scans.at(0).title, c.name);
    }
}

// Random grids, values and wavelengths: gemmi parses every file, and this
// program's reader gives the same start, step and wavelengths, every value
// to the bit, and errors within half a unit of the last digit written (a
// twentieth of the error at most).
TEST_F(CifOutput, RandomPatternsReadBack) {
    std::mt19937 random(30);
    std::uniform_real_distribution<float> start(0.0f, 60.0f), step(0.0005f, 0.5f), magnitude(-2.0f, 6.0f);
    std::uniform_real_distribution<double> wavelength(0.2, 2.5);
    std::uniform_int_distribution<int> points(1, 2000), count(0, 100000);
    for (int round = 0; round < 30; ++round) {
        pattern = Pattern{};
        pattern.title = "round " + std::to_string(round);
        pattern.start_angle = start(random);
        pattern.step = step(random);
        pattern.n = points(random);
        pattern.end_angle = end_angle_of(pattern.start_angle, pattern.step, pattern.n);
        const bool counts = round % 3 == 0;
        for (int i = 0; i < pattern.n; ++i) {
            const float y = counts ? static_cast<float>(count(random)) : std::pow(10.0f, magnitude(random)) - 1.0f;
            pattern.intensity.push_back(y);
            pattern.count.push_back(count_from(y));
            pattern.error.push_back(counts ? counting_error(y) : std::pow(10.0f, magnitude(random)));
        }
        const double alpha1 = wavelength(random);
        pattern.wavelengths =
            round % 2 ? stored_wavelengths(alpha1) : stored_wavelengths(alpha1, alpha1 * 1.0025, 0.25 + round * 0.01);
        SCOPED_TRACE(testing::Message() << "round " << round << ", start " << pattern.start_angle << ", step "
                                        << pattern.step << ", " << pattern.n << " points");
        const ScanFile read = read_cif_file(capture(write_cif_file));
        ASSERT_EQ(read.problem, ScanFileProblem::none) << read.message;
        const Scan& scan = read.scans.at(0);
        EXPECT_EQ(scan.title, "round_" + std::to_string(round));
        EXPECT_EQ(static_cast<float>(scan.start), pattern.start_angle);
        EXPECT_EQ(static_cast<float>(scan.step), pattern.step);
        ASSERT_TRUE(scan.wavelengths.has_value());
        EXPECT_EQ(scan.wavelengths->alpha1, pattern.wavelengths->alpha1);
        EXPECT_EQ(scan.wavelengths->alpha2, pattern.wavelengths->alpha2);
        if (pattern.wavelengths->alpha2) {
            EXPECT_DOUBLE_EQ(*scan.wavelengths->ratio, *pattern.wavelengths->ratio);
        }
        ASSERT_EQ(scan.intensity.size(), static_cast<std::size_t>(pattern.n));
        ASSERT_EQ(scan.error.size(), static_cast<std::size_t>(pattern.n));
        for (int i = 0; i < pattern.n; ++i) {
            EXPECT_EQ(scan.intensity[i], pattern.intensity[i]) << "intensity " << i;
            // Two significant digits at least: within a twentieth of the error.
            EXPECT_NEAR(scan.error[i], pattern.error[i], 0.05 * pattern.error[i] * (1.0 + 1e-6)) << "error " << i;
        }
    }
}

}  // namespace
