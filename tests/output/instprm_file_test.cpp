// NAME.instprm: the records for a K-alpha pair and for a single
// wavelength, worked out by hand, read back by this program's reader of
// parameter files to the same wavelengths.
#include <string>

#include "input/instrument_parameters.h"
#include "output/instprm_file.h"
#include "output/output_fixture.h"

namespace {

using InstprmOutput = OutputFile;

std::string lines(std::initializer_list<const char*> each) {
    std::string text;
    for (const char* line : each) text += std::string(line) + "\r\n";
    return text;
}

TEST_F(InstprmOutput, PairAndSingleWavelength) {
    set_quartz_header();
    struct Case { Wavelengths wavelengths; std::string bytes; };
    const std::string head = "#GSAS-II instrument parameter file; do not add/delete items!\r\nType:PXC\r\nBank:1.0\r\n";
    const std::string profile = lines({"U:2.0", "V:-2.0", "W:5.0", "X:0.0", "Y:0.0", "Z:0.0", "SH/L:0.002"});
    const Case cases[] = {
        {stored_wavelengths(1.540598, 1.544426, 0.5),
         head + lines({"Lam1:1.540598", "Lam2:1.544426", "Zero:0.0", "Polariz.:0.7", "Azimuth:0.0", "I(L2)/I(L1):0.5"}) +
             profile},
        {stored_wavelengths(0.413259), head + lines({"Lam:0.413259", "Zero:0.0", "Polariz.:0.99", "Azimuth:0.0"}) + profile},
        // A pair whose ratio is not known is given the usual one of K-alpha, 0.5.
        {stored_wavelengths(2.2897, 2.29361),
         head + lines({"Lam1:2.2897", "Lam2:2.29361", "Zero:0.0", "Polariz.:0.7", "Azimuth:0.0", "I(L2)/I(L1):0.5"}) +
             profile},
    };
    for (const Case& c : cases) {
        pattern.wavelengths = c.wavelengths;
        const std::string bytes = capture(write_instprm_file);
        EXPECT_EQ(bytes, c.bytes);
        const std::optional<Wavelengths> read = parameter_file_wavelengths(bytes);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->alpha1, c.wavelengths.alpha1);
        EXPECT_EQ(read->alpha2, c.wavelengths.alpha2);
        EXPECT_EQ(read->ratio, c.wavelengths.alpha2 ? std::optional<double>(c.wavelengths.ratio.value_or(0.5))
                                                    : std::nullopt);
    }
}

}  // namespace
