// The command line's processing of a scan value, with its checks: the
// steps run in the dialogue's order, and one that would leave fewer than 2
// points, or make more than a scan may have, is refused before anything is
// changed; an added pattern must lie on the same grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/scan_data.h"
#include "input/combination.h"
#include "processing/processing_steps.h"
#include "records/errors/failure.h"

/// Runs the steps on the pattern; `where` names the scan in a message
/// ("FILE: " or "FILE: scan K: "). The caller sets the regridding rules.
std::optional<Failure> process_pattern_checked(Pattern& pattern, const ProcessingSteps& steps, std::string_view where);

/// The refusal of adding `added` to `pattern` unless both have as many
/// points on one grid, each within a tenth of a step of its point.
std::optional<Failure> other_grid_failure(const Pattern& added, std::string_view added_name, const Pattern& pattern,
                                          std::string_view name);

/// The refusal of a step or a group that leaves fewer than 2 points (`left`)
/// of `of`; `remedy` says what keeps 2 or more.
Failure too_few_points_failure(std::string_view where, const std::string& what, std::int64_t left,
                               const std::string& of, const std::string& remedy);

/// A scan value processed by the command line's rules: uneven angles are
/// first interpolated onto the grid of a new step (as the command line does
/// when it reads them), then the other steps run. A scan left uneven (no
/// new step) takes only the steps that keep its angles: a constant and a
/// factor. The scan is unchanged on a failure.
std::optional<Failure> process_scan(ScanData& scan, const ProcessingSteps& steps, std::string_view where);

/// Adds `added` to `scan` point by point with the weights: (Y1*c1 + Y2*c2)/c3,
/// Y1 being the scan's points (the sum so far). Both must lie on one even grid.
std::optional<Failure> add_scan(ScanData& scan, const ScanData& added, const CombinationWeights& weights);
