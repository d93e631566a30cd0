// The line a batch keeps up to date on a terminal. Carriage returns move
// to the start of the row; blanks cover what a longer line left, so that no
// terminal control sequence is needed (a Windows console takes none by
// default).
#include "run/progress_line.h"

#include <algorithm>

namespace {

// The characters of UTF-8 text: every byte but the continuation bytes.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::string progress_text(std::size_t done, std::size_t total, std::string_view name, std::size_t columns) {
    std::string count = "[";
    count.append(std::to_string(done)).append("/").append(std::to_string(total)).append("] ");
    std::size_t room = columns > count.size() ? columns - count.size() : 0;
    if (characters(name) <= room) return count.append(name);
    // Cut at the start, whole characters only, with "..." before the rest.
    room = room > 3 ? room - 3 : 0;
    while (characters(name) > room) {
        name.remove_prefix(1);
        while (!name.empty() && (static_cast<unsigned char>(name.front()) & 0xC0) == 0x80) name.remove_prefix(1);
    }
    return count.append("...").append(name);
}

ProgressLine::ProgressLine(bool shown, std::size_t columns, Clock::duration interval)
    : shown_(shown), columns_(columns), interval_(interval) {}

std::string ProgressLine::update(std::size_t done, std::size_t total, std::string_view name, Clock::time_point now) {
    if (!shown_ || (ever_drawn_ && now - last_ < interval_)) return "";
    std::string text = progress_text(done, total, name, columns_);
    if (text == last_text_ && width_ > 0) return "";
    last_ = now;
    ever_drawn_ = true;
    last_text_ = text;
    const std::size_t width = characters(text);
    std::string bytes = "\r";
    bytes.append(text);
    if (width < width_) bytes.append(width_ - width, ' ');
    width_ = std::max(width_, width);
    return bytes;
}

std::string ProgressLine::erase() {
    if (width_ == 0) return "";
    std::string bytes = "\r";
    bytes.append(width_, ' ').append("\r");
    width_ = 0;
    last_text_.clear();
    return bytes;
}
