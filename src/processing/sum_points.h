// Summing groups of neighbouring points.
#pragma once

#include <cstdint>

#include "run/pattern_record.h"

void sum_points(PatternRecord& record, std::int32_t group_size);
