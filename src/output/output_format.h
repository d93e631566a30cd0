// One output format as data: the word that names it on the command line, the
// extension of its file, its writer, what it needs and what it holds. Each
// writer's header holds its row; output_formats.h lists them in order.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "output/layout_limits.h"
#include "pattern/pattern_cells.h"
#include "records/formats/record_text.h"

/// What a format does with the axis --axis chooses.
enum class AxisUse : std::uint8_t {
    two_theta_grid,  // holds 2-theta on an even grid: cannot be written against d or Q
    follows,         // its first column is 2-theta, d or Q, as chosen
    none,            // holds no axis
};

/// One output format. A row is known by its address, or by its place in
/// output_formats.
struct OutputFormatInfo {
    std::string_view word;       // as --formats names it
    std::string_view extension;  // of its file, after NAME
    bool needs_errors = false;   // the file shows each point's error
    bool needs_wavelength = false;  // the file gives the wavelength: not written without one
    AxisUse axis = AxisUse::follows;
    void (*write)(const PatternPoints& pattern, RecordText& sink) = nullptr;  // the whole file
    // Why the layout cannot hold a pattern, or nothing; null: it holds any.
    std::optional<LayoutProblem> (*cannot_hold)(const PatternPoints& pattern, const ValueRange& range) = nullptr;
    // One of the files every run of the dialogue writes, and the command
    // line when no list is given.
    bool dialogue_file = false;
    // The instrument parameter file: the GSAS layouts' headers name it when
    // it is written beside them.
    bool names_parameter_file = false;
    // A plot: a run of several NAMEs shows it on the contact sheet.
    bool plot = false;
};
