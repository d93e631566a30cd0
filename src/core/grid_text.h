// The text of an angle, a step and a grid in the command line's messages:
// as many decimals as the value needs, so that a message never shows a step
// as 0.000 or a value as asterisks.
#pragma once

#include <string>

#include "pattern/pattern.h"

/// An angle or a step as a message shows it: three decimals where they give
/// the value back (10.000, 0.020), more where three would hide it (0.0001,
/// 22.1234); a value too large or too small for decimals to show well
/// in the shortest scientific form (1e+30); nan, inf or -inf for a value that
/// is not finite.
std::string angle_text(float value);

/// "N points, from A to B by S" ("1 point, ..." for one), with angle_text's figures.
std::string grid_text(const Pattern& pattern);
