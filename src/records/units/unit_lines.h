// The lines of a unit's file as a line source, read lazily through the unit's
// line reader.
#pragma once

#include <string_view>

#include "records/lines/line_source.h"
#include "records/units/line_reader.h"

class UnitLines final : public LineSource {
public:
    explicit UnitLines(int number) : unit(number) {}

    /// The unit's next line; false at end of file. A failure of the read
    /// itself ends the run, as every read of a unit does.
    bool next(std::string_view& line) override { return read_line(unit, line); }

    int unit;
};
