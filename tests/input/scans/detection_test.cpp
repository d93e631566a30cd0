// Each real instrument file is recognised, from its content alone, as its own
// kind and as no other; none is taken as text columns, which many layouts
// would pass for. The instrument parameter files are of no kind. Each file
// of the second set is its own kind too: the neutron files each of their
// layout, and no other file taken for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "input/scans/scan_kinds.h"
#include "scan_fixtures.h"

namespace {

TEST(ScanDetection, EachRealFileIsItsOwnKindAndNoOther) {
    const struct {
        const char* file;
        const char* kind;  // null: of no kind
    } files[] = {
        {"Cu3Au-1.raw", "raw"},
        {"TiO2.raw", "raw"},
        {"TiOF.brml", "brml"},
        {"Scan_C1.xrdml", "xrdml"},
        {"JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx", "rasx"},
        {"BT86_.UXD", "uxd"},
        {"A_SI3N4.XRA", "gsas"},
        {"garnet.raw", "gsas"},
        {"2amino.gda", "gsas"},
        {"11bmb_8716.fxye", "gsas"},
        {"example_ocx.xy", "columns"},
        {"11bmb_8716.prm", nullptr},
        {"INST_XRY.PRM", nullptr},
    };
    // Every file of the folder is one of the list, so that a file added
    // there is not left out here (its notes and licences aside).
    std::size_t listed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(POWCONV_INSTRUMENTS_DIR))
        if (entry.is_regular_file() && entry.path().filename() != "SOURCES.md") ++listed;
    EXPECT_EQ(listed, std::size(files)) << "a real file without its kind here";

    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const std::string bytes = scan_fixtures::instrument_file(f.file);
        ASSERT_FALSE(bytes.empty());
        const ScanKind* detected = nullptr;
        ScanFile file = read_of_detected_kind(bytes, detected);
        if (f.kind == nullptr) {
            EXPECT_EQ(detected, nullptr);
            continue;
        }
        ASSERT_NE(detected, nullptr);
        EXPECT_EQ(detected->word, f.kind);
        EXPECT_EQ(file.problem, ScanFileProblem::none) << file.message;
        // No other kind that tells itself from a first look takes it.
        for (const ScanKind& kind : scan_kinds()) {
            if (kind.read_decides || kind.word == f.kind) continue;
            EXPECT_FALSE(kind.looks_like(bytes)) << kind.word;
        }
    }
}

// Each file of the second set is recognised as its own kind, and no kind
// that tells itself from a first look takes it for another: the neutron
// layouts of a grid and counts are told apart from one another and from
// time of flight in columns, a GSAS file of TIME_MAP banks, a pole figure
// and CIF. The files whose x is not 2-theta are read as their kind and
// refused there.
TEST(ScanDetection, EachFileOfTheSecondSetIsItsOwnKindAndNoOther) {
    const std::map<std::string, std::string> kinds = {
        {"si3n4r.dat", "fullprof"},   {"cuf1k.dat", "ill"},          {"maghem.dat", "ill"},
        {"k2spo.dat", "ill"},         {"la.dat", "d1b"},             {"dy.dat", "psi"},
        {"DMC_578.dat", "psi"},       {"d1a_edb.cif", "cif"},        {"Tutorial_03.xye", "columns"},
        {"wish.xye", "columns"},      {"lamn_pol.dat", "columns"},   {"6719.dat", "gsas"},
        {"Rigaku_txt_110.TXT", "columns"},
    };
    const std::set<std::string> refused = {"wish.xye", "lamn_pol.dat", "6719.dat", "Rigaku_txt_110.TXT"};
    std::size_t found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(POWCONV_INSTRUMENTS_DIR) + "/../instruments-2")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "SOURCES.md") continue;
        SCOPED_TRACE(name);
        const auto kind = kinds.find(name);
        ASSERT_NE(kind, kinds.end()) << "a real file without its kind here";
        ++found;
        const std::string bytes = scan_fixtures::second_set_file(name);
        const ScanKind* detected = nullptr;
        const ScanFile file = read_of_detected_kind(bytes, detected);
        ASSERT_NE(detected, nullptr);
        EXPECT_EQ(detected->word, kind->second);
        if (refused.count(name) == 0) {
            EXPECT_EQ(file.problem, ScanFileProblem::none) << file.message;
        }
        for (const ScanKind& k : scan_kinds()) {
            if (k.read_decides || k.word == kind->second) continue;
            EXPECT_FALSE(k.looks_like(bytes)) << k.word;
        }
    }
    EXPECT_EQ(found, kinds.size());
}

}  // namespace
