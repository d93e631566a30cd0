// The output formats a conversion can write, as data: the word that names
// each on the command line, the extension of its file, its writer, and
// whether it shows each point's error. --help, the manual page and the
// messages take their list of formats from this table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "output/writers.h"

/// The output formats, in the order their files are named.
enum class OutputFormat : std::uint8_t { rit, uxd, rig, udf, xy, xye, svg };

/// One output format.
struct OutputFormatInfo {
    OutputFormat format;
    std::string_view word;       // as --formats names it
    std::string_view extension;  // of its file, after NAME
    bool needs_errors;           // the file shows each point's error
    void (*write)(const PatternPoints& pattern, RecordSink sink);  // the whole file
    // Why the layout cannot hold a pattern, or nothing; null: it holds any.
    std::optional<LayoutProblem> (*cannot_hold)(const PatternPoints& pattern, const ValueRange& range);
};

/// Every output format, in the order of OutputFormat.
inline constexpr OutputFormatInfo output_formats[] = {
    {OutputFormat::rit, "rit", ".rit", false, write_rit_file, rit_cannot_hold},
    {OutputFormat::uxd, "uxd", ".uxd", false, write_uxd_file, uxd_cannot_hold},
    {OutputFormat::rig, "rig", ".rig", false, write_rig_file, rig_cannot_hold},
    {OutputFormat::udf, "udf", ".udf", false, write_udf_file, udf_cannot_hold},
    {OutputFormat::xy, "xy", ".xy", false, write_xy_file, nullptr},
    {OutputFormat::xye, "xye", ".xye", true, write_xye_file, nullptr},
    {OutputFormat::svg, "svg", ".svg", true, write_svg_file, nullptr},
};

/// A set of output formats, one bit for each.
using OutputFormats = std::uint8_t;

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
