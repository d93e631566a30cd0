// The wavelengths of an instrument parameter file.
#include "input/instrument_parameters.h"

#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

namespace {

bool positive_number(std::string_view text, double& value) { return read_double(trimmed(text), value) && value > 0.0; }

}  // namespace

std::optional<Wavelengths> parameter_file_wavelengths(std::string_view text) {
    TextLines lines(without_byte_order_mark(text));
    std::string_view line;
    std::optional<double> alpha1, alpha2, ratio;
    while (lines.next(line)) {
        // GSAS: "INS  1 ICONS  lambda1  lambda2  zero  ...  ratio"; a second
        // wavelength of 0 means one wavelength alone.
        std::string_view fields[16];
        const std::size_t count = split_fields(line, " \t", fields, 16);
        double value;
        if (count >= 4 && fields[0] == "INS" && fields[2] == "ICONS" && positive_number(fields[3], value)) {
            alpha1 = value;
            if (count >= 5 && positive_number(fields[4], value)) {
                alpha2 = value;
                if (count <= 16 && positive_number(fields[count - 1], value)) ratio = value;
            }
            break;
        }
        // GSAS-II: "Key:value" lines.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, colon));
        const std::string_view rest = line.substr(colon + 1);
        // A value may be followed by more, after a comma.
        const std::string_view first = rest.substr(0, rest.find(','));
        if ((key == "Lam" || key == "Lam1") && positive_number(first, value)) alpha1 = value;
        else if (key == "Lam2" && positive_number(first, value)) alpha2 = value;
        else if (key == "I(L2)/I(L1)" && positive_number(first, value)) ratio = value;
    }
    if (!alpha1) return std::nullopt;
    return stored_wavelengths(*alpha1, alpha2, ratio);
}
