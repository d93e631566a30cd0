// The output formats a conversion can write, as data: the word that names
// each on the command line, the extension of its file, its writer, whether
// it shows each point's error, whether it needs the wavelength, and whether
// it can be written against d or Q. --help, the manual page and the
// messages take their list of formats from this table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "output/writers.h"

/// The output formats, in the order their files are named.
enum class OutputFormat : std::uint8_t { rit, uxd, rig, udf, xy, xye, gsas, fxye, instprm, cif, svg };

/// What a format does with the axis --axis chooses.
enum class AxisUse : std::uint8_t {
    two_theta_grid,  // holds 2-theta on an even grid: cannot be written against d or Q
    follows,         // its first column is 2-theta, d or Q, as chosen
    none,            // holds no axis
};

/// One output format.
struct OutputFormatInfo {
    OutputFormat format;
    std::string_view word;       // as --formats names it
    std::string_view extension;  // of its file, after NAME
    bool needs_errors;           // the file shows each point's error
    bool needs_wavelength;       // the file gives the wavelength: not written without one
    AxisUse axis;
    void (*write)(const PatternPoints& pattern, RecordSink sink);  // the whole file
    // Why the layout cannot hold a pattern, or nothing; null: it holds any.
    std::optional<LayoutProblem> (*cannot_hold)(const PatternPoints& pattern, const ValueRange& range);
};

/// Every output format, in the order of OutputFormat.
inline constexpr OutputFormatInfo output_formats[] = {
    {OutputFormat::rit, "rit", ".rit", false, false, AxisUse::two_theta_grid, write_rit_file, rit_cannot_hold},
    {OutputFormat::uxd, "uxd", ".uxd", false, false, AxisUse::two_theta_grid, write_uxd_file, uxd_cannot_hold},
    {OutputFormat::rig, "rig", ".rig", false, false, AxisUse::two_theta_grid, write_rig_file, rig_cannot_hold},
    {OutputFormat::udf, "udf", ".udf", false, false, AxisUse::two_theta_grid, write_udf_file, udf_cannot_hold},
    {OutputFormat::xy, "xy", ".xy", false, false, AxisUse::follows, write_xy_file, nullptr},
    {OutputFormat::xye, "xye", ".xye", true, false, AxisUse::follows, write_xye_file, nullptr},
    {OutputFormat::gsas, "gsas", ".gsa", true, false, AxisUse::two_theta_grid, write_gsas_file, gsas_cannot_hold},
    {OutputFormat::fxye, "fxye", ".fxye", true, false, AxisUse::two_theta_grid, write_fxye_file, fxye_cannot_hold},
    {OutputFormat::instprm, "instprm", ".instprm", false, true, AxisUse::none, write_instprm_file, nullptr},
    {OutputFormat::cif, "cif", ".cif", true, true, AxisUse::follows, write_cif_file, cif_cannot_hold},
    {OutputFormat::svg, "svg", ".svg", true, false, AxisUse::follows, write_svg_file, nullptr},
};

/// A set of output formats, one bit for each.
using OutputFormats = std::uint16_t;

/// The set holding the one format.
constexpr OutputFormats format_bit(OutputFormat format) {
    return static_cast<OutputFormats>(1u << static_cast<unsigned>(format));
}

/// True when the set holds the format.
constexpr bool has_format(OutputFormats formats, OutputFormat format) { return (formats & format_bit(format)) != 0; }

/// The four files every run of the dialogue writes, and the command line
/// when no list is given.
inline constexpr OutputFormats default_output_formats =
    format_bit(OutputFormat::rit) | format_bit(OutputFormat::uxd) | format_bit(OutputFormat::rig) |
    format_bit(OutputFormat::udf);

/// The set a list such as "rit,xye" names: words of the table (any case)
/// with a comma between them. Nothing for an empty list, an empty word or a
/// word that names no format.
std::optional<OutputFormats> formats_from_list(std::string_view list);

/// True when a format of the set shows each point's error, so that the run
/// must carry the errors through its steps.
bool formats_need_errors(OutputFormats formats);

/// The words of every format with a separator between them: "rit, uxd, ...".
std::string format_words(std::string_view separator);

/// The words of the formats of the set that hold 2-theta on its grid only
/// and so cannot be written against d or Q, with a separator between them;
/// empty when there are none.
std::string two_theta_only_words(OutputFormats formats, std::string_view separator);

/// The words of the formats written against d or Q: "xy,xye,cif".
std::string axis_words(std::string_view separator);
