// Capturing what a write puts on a unit: the unit is connected to a fresh
// file for the duration of the write and the file's bytes are returned.
#pragma once

#include <functional>
#include <string>
#include <string_view>

/// A unit number the program itself never uses, free for capturing.
inline constexpr int capture_unit = 30;

/// Connects `unit` to a new temporary file, runs `write`, closes the unit and returns the file's bytes.
std::string capture_unit_output(int unit, const std::function<void()>& write);

/// Expected record texts are written with '_' for each blank column, so that the
/// blanks can be counted; this turns them into the real text.
inline std::string with_blanks(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '_') c = ' ';
    return out;
}
