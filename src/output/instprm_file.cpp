// NAME.instprm: a GSAS-II instrument parameter file for constant-wavelength
// X-ray powder data, one "key:value" record each, which GSAS-II reads with
// NAME.xye or NAME.gsa. The wavelength is "Lam" alone, or "Lam1", "Lam2"
// and the ratio "I(L2)/I(L1)" of a K-alpha pair; the zero is 0 and the
// profile terms are GSAS-II's defaults for a new instrument (U 2, V -2,
// W 5, X, Y and Z 0, SH/L 0.002), to be refined on a standard. The
// polarization is 0.7 for a tube's K-alpha pair and 0.99 for a single
// wavelength, which is most often a synchrotron's.
#include <string>

#include "output/instprm_file.h"
#include "records/numbers/shortest_text.h"

void write_instprm_file(const PatternPoints& pattern, RecordText& sink) {
    // A pattern without a wavelength is refused before this is written.
    if (pattern.wavelengths == nullptr) return;
    const Wavelengths& lambda = *pattern.wavelengths;
    const bool pair = lambda.alpha2.has_value();
    auto put = [&](std::string_view key, const std::string& value) {
        append_record(sink, std::string(key) + ":" + value, true);
    };
    append_record(sink, "#GSAS-II instrument parameter file; do not add/delete items!", true);
    put("Type", "PXC");
    put("Bank", "1.0");
    if (pair) {
        put("Lam1", shortest_text(lambda.alpha1));
        put("Lam2", shortest_text(*lambda.alpha2));
    } else {
        put("Lam", shortest_text(lambda.alpha1));
    }
    put("Zero", "0.0");
    put("Polariz.", pair ? "0.7" : "0.99");
    put("Azimuth", "0.0");
    if (pair) put("I(L2)/I(L1)", shortest_text(lambda.ratio.value_or(0.5)));
    put("U", "2.0");
    put("V", "-2.0");
    put("W", "5.0");
    put("X", "0.0");
    put("Y", "0.0");
    put("Z", "0.0");
    put("SH/L", "0.002");
}
