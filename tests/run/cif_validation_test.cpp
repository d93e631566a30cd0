// The .cif files as refinement programs take them: PyCifRW (Debian
// python3-pycifrw, the CIF library GSAS-II reads powder CIF with) parses
// each as CIF 1.1 and finds it valid against the core and powder
// dictionaries of tests/data/cif-dictionaries, and reads the values of the
// .xye of the same run (cif_validator.py beside this file says how).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/program_directory.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using CifValidation = ProgramDirectory;

#ifndef _WIN32
ProgramResult run_with(const std::string& dir, std::vector<std::string> arguments) {
    ProgramOptions options;
    options.arguments = std::move(arguments);
    return run_program(dir, "", options);
}

// Debian's python3 with PyCifRW, or why there is none.
std::string missing_validator() {
    if (!fs::exists("/usr/bin/python3")) return "python3 is not installed (Debian package python3)";
    if (std::system("/usr/bin/python3 -c 'import CifFile' >/dev/null 2>&1") != 0)
        return "PyCifRW is not installed (Debian package python3-pycifrw; .ci/run installs it)";
    return "";
}

// A file of the dialogue's Siemens kind: title, N, start, step, counts.
std::string siemens_file(const std::string& title, const std::string& counts, int n) {
    return title + "\n" + std::to_string(n) + "\n10.0\n0.02\n" + counts + "\n";
}
#endif

// Every real instrument file that converts, of both sets (those that give
// no wavelength with Cu's), and the cases its faults were found in: counts of 0, values
// below 0 after -c -30, a base name of 90 characters as the title, a title
// with a degree sign, values a step has changed, and d for the axis.
TEST_F(CifValidation, RefinementProgramsTakeEveryCif) {
#ifdef _WIN32
    GTEST_SKIP() << "PyCifRW is Debian's; the Windows program writes the same bytes";
#else
    const std::string missing = missing_validator();
    if (!missing.empty()) GTEST_SKIP() << missing;

    // The real files, a wavelength given where the file has none.
    const fs::path real(POWCONV_INSTRUMENTS_DIR);
    fs::create_directories(path("real"));
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
        const std::string name = entry.path().filename().string(), extension = entry.path().extension().string();
        if (!entry.is_regular_file() || extension == ".md" || extension == ".prm" || extension == ".PRM") continue;
        fs::copy_file(entry.path(), path("real/" + name));
        names.push_back("real/" + name);
    }
    // The GSAS instrument parameter file that gives 11bmb_8716.fxye its wavelength.
    fs::copy_file(real / "11bmb_8716.prm", path("real/11bmb_8716.prm"));
    // The second set's files of 2-theta: the neutron layouts, a CIF of
    // dotted names and a DASH .xye (the others are refused as not 2-theta).
    const std::set<std::string> not_two_theta = {"wish.xye", "lamn_pol.dat", "6719.dat", "Rigaku_txt_110.TXT"};
    fs::create_directories(path("real2"));
    for (const fs::directory_entry& entry : fs::directory_iterator(POWCONV_INSTRUMENTS_2_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "SOURCES.md" || not_two_theta.count(name) != 0) continue;
        fs::copy_file(entry.path(), path("real2/" + name));
        names.push_back("real2/" + name);
    }
    fs::create_directories(path("out"));
    std::vector<std::string> arguments{"-q", "-F", "cif,xye", "-d", "out"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    const ProgramResult first = run_with(dir, arguments);
    EXPECT_TRUE(first.exit_status == 0 || first.exit_status == 122) << first.err;
    for (const std::string& name : names) {
        const std::string stem = fs::path(name).stem().string();
        if (path_exists(path("out/" + stem + ".cif"))) continue;
        const ProgramResult again = run_with(dir, {"-q", "-F", "cif,xye", "--wavelength", "Cu", "-d", "out", name});
        EXPECT_EQ(again.exit_status, 0) << name << ": " << again.err;
    }
    for (const std::string& name : names)
        EXPECT_TRUE(path_exists(path("out/" + fs::path(name).stem().string() + ".cif"))) << name;

    // The cases.
    fs::create_directories(path("cases"));
    write_file(path("cases/zeros.dat"), siemens_file("Zeros", "0 3 0 0 17 0", 6));
    write_file(path("cases/title.dat"), siemens_file("Quarz 25\xc2\xb0" "C", "9 16 25", 3));
    const std::string long_name(90, 'n');
    write_file(path("cases/" + long_name + ".xy"), "10.00 4\n10.02 9\n10.04 0\n");
    fs::copy_file(real / "Cu3Au-1.raw", path("cases/net.raw"));
    fs::copy_file(real / "Cu3Au-1.raw", path("cases/scaled.raw"));
    fs::copy_file(real / "Cu3Au-1.raw", path("cases/d.raw"));
    const std::vector<std::vector<std::string>> runs = {
        {"-k", "2", "--wavelength", "Cu", "cases/zeros.dat"},
        {"-k", "2", "--wavelength", "1.5406", "cases/title.dat"},
        {"--wavelength", "Mo", "cases/" + long_name + ".xy"},
        {"-c", "-30", "cases/net.raw"},
        {"-f", "1.37", "cases/scaled.raw"},
        {"--axis", "d", "cases/d.raw"},
    };
    for (const std::vector<std::string>& run : runs) {
        arguments = {"-q", "-F", "cif,xye", "-d", "out"};
        arguments.insert(arguments.end(), run.begin(), run.end());
        const ProgramResult r = run_with(dir, arguments);
        EXPECT_EQ(r.exit_status, 0) << run.back() << ": " << r.err;
    }
    EXPECT_NE(read_file(path("out/zeros.cif")).find("\r\n0.0(10)\r\n"), std::string::npos);
    EXPECT_NE(read_file(path("out/title.cif")).find("data_Quarz_25_C\r\n"), std::string::npos);
    EXPECT_NE(read_file(path("out/title.cif")).find("'Quarz 25\\%C'"), std::string::npos);
    EXPECT_EQ(read_file(path("out/" + long_name + ".cif")).substr(0, 82), "data_" + std::string(75, 'n') + "\r\n");
    EXPECT_NE(read_file(path("out/net.cif")).find("_pd_proc_intensity_net\r\n"), std::string::npos);

    // Every .cif with its .xye, to the validator at once (it reads the
    // dictionaries once, in a few seconds).
    std::set<std::string> stems;
    for (const fs::directory_entry& entry : fs::directory_iterator(path("out")))
        if (entry.path().extension() == ".cif") stems.insert(entry.path().stem().string());
    EXPECT_EQ(stems.size(), names.size() + runs.size());
    std::string command = "/usr/bin/python3 '" POWCONV_TESTS_DIR "/run/cif_validator.py' '" POWCONV_TESTS_DIR
                          "/data/cif-dictionaries'";
    for (const std::string& stem : stems) command += " 'out/" + stem + ".cif' 'out/" + stem + ".xye'";
    command = "cd '" + dir + "' && " + command + " >report.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file(path("report.txt"));
#endif
}

}  // namespace
