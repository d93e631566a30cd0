// The lines of a text held in memory, split as the line reader splits a
// unit's file: a line ends at a line feed, a carriage return before it is
// dropped, and a line holding only control-Z ends the text. The command line
// reads the dialogue's kinds of file this way, from the whole file read at
// once, with the same free-format reading as the dialogue.
#pragma once

#include <cstring>
#include <string_view>

#include "records/lines/line_source.h"

class MemoryLines final : public LineSource {
public:
    explicit MemoryLines(std::string_view text = {}) : rest(text) {}

    std::string_view rest;  // the text not yet read
    bool ended = false;     // a control-Z line was met

    /// The next line, without its line end; false at the end of the text.
    bool next(std::string_view& line) override {
        if (ended || rest.empty()) return false;
        const void* const found = std::memchr(rest.data(), '\n', rest.size());
        std::size_t length = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - rest.data())
                                              : rest.size();
        line = rest.substr(0, length);
        rest.remove_prefix(found != nullptr ? length + 1 : length);
        if (found != nullptr && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line == "\x1a") {
            ended = true;
            return false;
        }
        return true;
    }
};
