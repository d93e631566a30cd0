// A source of text lines: what the free-format and fixed-layout reads take
// their lines from, whether the lines come from a unit's file or from text
// held in memory.
#pragma once

#include <string_view>

class LineSource {
public:
    /// The next line, without its line end; false at the end of the text. The
    /// line stays valid until the next call.
    virtual bool next(std::string_view& line) = 0;

protected:
    LineSource() = default;
    LineSource(const LineSource&) = default;
    LineSource& operator=(const LineSource&) = default;
    ~LineSource() = default;
};
