// The line a batch keeps up to date on a terminal while it converts:
// "[1234/5000] scans/s0042.raw", rewritten in place, erased at the end.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

/// The line's text, at most `columns` characters: "[done/total] name", the
/// name cut at its start ("...") where the whole would be wider.
std::string progress_text(std::size_t done, std::size_t total, std::string_view name, std::size_t columns);

/// The line's state; it makes the bytes to write, and writes nothing itself.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;
    /// A line of at most `columns` characters, drawn at most once in `interval`.
    explicit ProgressLine(bool shown, std::size_t columns = 79,
                          Clock::duration interval = std::chrono::milliseconds(100));
    bool shown() const { return shown_; }
    /// The bytes that draw the line for `done` of `total`, the last `name`:
    /// empty when it is not shown, when nothing changed, or when it was
    /// drawn less than an interval before `now` (the first is drawn at once).
    std::string update(std::size_t done, std::size_t total, std::string_view name, Clock::time_point now);
    /// The bytes that erase the line, leaving the cursor at the start of
    /// its row; empty when nothing is drawn.
    std::string erase();

private:
    bool shown_;
    std::size_t columns_;
    Clock::duration interval_;
    std::size_t width_ = 0;  // of what is on the row now
    bool ever_drawn_ = false;
    Clock::time_point last_;
    std::string last_text_;
};
