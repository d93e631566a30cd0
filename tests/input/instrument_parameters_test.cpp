// The wavelengths of instrument parameter files, and a GSAS data file that
// takes its wavelength from the one beside it.
#include "input/instrument_parameters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "input/input_file.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(InstrumentParameters, WavelengthsOfEachKindOfFile) {
    const struct {
        const char* what;
        std::string text;
        double alpha1;
        std::optional<double> alpha2, ratio;
    } cases[] = {
        {"GSAS, two wavelengths and their ratio",
         "INS   BANK      1\nINS  1 ICONS  1.540500  1.544300       0.0         0       0.7    0       0.5   \n",
         1.5405, 1.5443, 0.5},
        {"GSAS, one wavelength", "INS  1 ICONS 0.4132590    0.0000    0.0000               0.990    0     0.500\n",
         0.413259, std::nullopt, std::nullopt},
        {"GSAS-II, two wavelengths", "#GSAS-II instrument parameter file\nType:PXC\nLam1:1.5405\nLam2:1.5443\n"
                                     "I(L2)/I(L1):0.5\nZero:0.0\n",
         1.5405, 1.5443, 0.5},
        {"GSAS-II, one wavelength", "Type:PXC\nLam:0.4132\nZero:0.0\n", 0.4132, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Wavelengths> found = parameter_file_wavelengths(c.text);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->alpha1, c.alpha1);
        EXPECT_EQ(found->alpha2, c.alpha2);
        EXPECT_EQ(found->ratio, c.ratio);
    }
    EXPECT_FALSE(parameter_file_wavelengths("Type:PXC\nZero:0.0\n"));
}

// The wavelength of a GSAS file: from its title where it says lambda=,
// else from NAME.prm beside it; a file with neither has none.
TEST(InstrumentParameters, AGsasFileTakesTheOneBesideIt) {
    const fs::path real(POWCONV_INSTRUMENTS_DIR);
    const std::string dir = make_temp_dir();
    for (const char* name : {"11bmb_8716.fxye", "11bmb_8716.prm", "2amino.gda", "A_SI3N4.XRA"})
        write_file(dir + "/" + name, read_file((real / name).string()));
    const struct {
        const char* name;
        std::optional<double> alpha1;
    } cases[] = {{"11bmb_8716.fxye", 0.413259}, {"2amino.gda", 1.149024}, {"A_SI3N4.XRA", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = dir + "/" + c.name;
        InputFile file;
        InputRequest request;
        request.name = name;
        request.shown = c.name;
        request.fallback_title = "t";
        ASSERT_FALSE(read_input_file(request, file));
        ASSERT_EQ(file.scans.size(), 1u);
        const std::optional<Wavelengths>& found = file.scans[0].pattern.wavelengths;
        EXPECT_EQ(found.has_value(), c.alpha1.has_value());
        if (found && c.alpha1) {
            EXPECT_EQ(found->alpha1, *c.alpha1);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
