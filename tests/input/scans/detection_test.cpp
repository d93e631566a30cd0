// Each real instrument file is recognised, from its content alone, as its own
// kind and as no other.
#include <gtest/gtest.h>

#include <string>

#include "input/scans/brml_file.h"
#include "input/scans/ras_file.h"
#include "input/scans/rasx_file.h"
#include "input/scans/raw_file.h"
#include "input/scans/xrdml_file.h"
#include "scan_fixtures.h"

namespace {

struct Kind {
    const char* name;
    bool (*looks_like)(std::string_view);
};

const Kind kinds[] = {
    {"raw", looks_like_raw}, {"brml", looks_like_brml}, {"xrdml", looks_like_xrdml},
    {"ras", looks_like_ras}, {"rasx", looks_like_rasx},
};

TEST(ScanDetection, EachRealFileIsItsOwnKindAndNoOther) {
    const struct {
        const char* file;
        const char* kind;  // null: none of these kinds
    } files[] = {
        {"Cu3Au-1.raw", "raw"},
        {"TiO2.raw", "raw"},
        {"TiOF.brml", "brml"},
        {"Scan_C1.xrdml", "xrdml"},
        {"JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx", "rasx"},
        {"BT86_.UXD", nullptr},
        {"example_ocx.xy", nullptr},
    };
    for (const auto& f : files) {
        const std::string bytes = scan_fixtures::instrument_file(f.file);
        ASSERT_FALSE(bytes.empty()) << f.file;
        for (const Kind& kind : kinds) {
            const bool wanted = f.kind != nullptr && std::string_view(f.kind) == kind.name;
            EXPECT_EQ(kind.looks_like(bytes), wanted) << f.file << " as " << kind.name;
        }
    }
}

TEST(ScanDetection, MadeRasTextIsRasAndNoOther) {
    const std::string ras = "*RAS_DATA_START\r\n*RAS_DATA_END\r\n";
    for (const Kind& kind : kinds) EXPECT_EQ(kind.looks_like(ras), std::string_view(kind.name) == "ras") << kind.name;
}

}  // namespace
