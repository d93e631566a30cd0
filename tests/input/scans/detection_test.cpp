// Each real instrument file is recognised, from its content alone, as its own
// kind and as no other; none is taken as text columns, which many layouts
// would pass for. The instrument parameter files are of no kind. Of the
// second set, the neutron files are each of their layout, and no other file
// is taken for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

// The neutron layouts of a grid and counts are told apart from one another
// and from every other file of the second set, whatever kind that is (time
// of flight in columns, a GSAS file of TIME_MAP banks, a pole figure, CIF).
TEST(ScanDetection, SecondSetNeutronFilesAreTheirLayoutAndNoOtherIsOne) {
    const std::map<std::string, std::string> neutron = {
        {"si3n4r.dat", "fullprof"}, {"cuf1k.dat", "ill"}, {"maghem.dat", "ill"}, {"k2spo.dat", "ill"},
        {"la.dat", "d1b"},          {"dy.dat", "psi"},    {"DMC_578.dat", "psi"},
    };
    const auto is_neutron_layout = [](std::string_view word) {
        return word == "fullprof" || word == "ill" || word == "d1b" || word == "psi";
    };
    std::size_t found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(POWCONV_INSTRUMENTS_DIR) + "/../instruments-2")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "SOURCES.md") continue;
        SCOPED_TRACE(name);
        const std::string bytes = scan_fixtures::second_set_file(name);
        const ScanKind* detected = nullptr;
        const ScanFile file = read_of_detected_kind(bytes, detected);
        const auto layout = neutron.find(name);
        if (layout == neutron.end()) {
            if (detected != nullptr) {
                EXPECT_FALSE(is_neutron_layout(detected->word)) << detected->word;
            }
            for (const ScanKind& kind : scan_kinds()) {
                if (is_neutron_layout(kind.word)) {
                    EXPECT_FALSE(kind.looks_like(bytes)) << kind.word;
                }
            }
            continue;
        }
        ++found;
        ASSERT_NE(detected, nullptr);
        EXPECT_EQ(detected->word, layout->second);
        EXPECT_EQ(file.problem, ScanFileProblem::none) << file.message;
        // No other kind that tells itself from a first look takes it.
        for (const ScanKind& kind : scan_kinds()) {
            if (kind.read_decides || kind.word == layout->second) continue;
            EXPECT_FALSE(kind.looks_like(bytes)) << kind.word;
        }
    }
    EXPECT_EQ(found, neutron.size());
}

}  // namespace
