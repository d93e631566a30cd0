// The date and time a file states: see stated_date.h.
#include "input/scans/stated_date.h"

#include <cstddef>

#include "input/scans/text_lines.h"

namespace {

// The number of the `count` digits at `at`, or -1 where they are not all digits.
int digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return -1;
    int value = 0;
    for (std::size_t k = at; k < at + count; ++k) {
        if (text[k] < '0' || text[k] > '9') return -1;
        value = value * 10 + (text[k] - '0');
    }
    return value;
}

// The month of a name or its first three letters, any case: 1 to 12, or 0.
int month_of(std::string_view name) {
    constexpr std::string_view months[] = {"january", "february", "march",     "april",   "may",      "june",
                                           "july",    "august",   "september", "october", "november", "december"};
    if (name.size() < 3) return 0;
    for (int k = 0; k < 12; ++k) {
        const std::string_view full = months[k];
        if (name.size() > full.size()) continue;
        bool same = true;
        for (std::size_t c = 0; c < name.size() && same; ++c) {
            char letter = name[c];
            if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
            same = letter == full[c];
        }
        if (same && (name.size() == 3 || name.size() == full.size())) return k + 1;
    }
    return 0;
}

std::string two_digits(int value) {
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// "YYYY-MM-DD" of the date part, or empty where it is of neither form.
std::string iso_day(std::string_view date) {
    int year = -1, month = 0, day = -1;
    if (date.size() == 10 && date[4] == '-' && date[7] == '-') {
        year = digits(date, 0, 4);
        month = digits(date, 5, 2);
        day = digits(date, 8, 2);
    } else {
        const std::size_t first = date.find('-');
        const std::size_t second = first == std::string_view::npos ? first : date.find('-', first + 1);
        if (second == std::string_view::npos || (first != 1 && first != 2) || date.size() - second - 1 != 4)
            return {};
        day = digits(date, 0, first);
        month = month_of(date.substr(first + 1, second - first - 1));
        year = digits(date, second + 1, 4);
    }
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) return {};
    return std::to_string(year) + "-" + two_digits(month) + "-" + two_digits(day);
}

// "HH:MM" or "HH:MM:SS" as it stands, or empty where it is neither.
std::string iso_time(std::string_view time) {
    if (time.size() != 5 && time.size() != 8) return {};
    const int hours = digits(time, 0, 2), minutes = digits(time, 3, 2);
    const int seconds = time.size() == 8 ? digits(time, 6, 2) : 0;
    if (time[2] != ':' || (time.size() == 8 && time[5] != ':') || hours < 0 || hours > 23 || minutes < 0 ||
        minutes > 59 || seconds < 0 || seconds > 60)
        return {};
    return std::string(time);
}

}  // namespace

std::optional<std::string> iso_date(std::string_view written) {
    std::string_view parts[3];
    const std::size_t count = split_fields(trimmed(written), " \t", parts, 3);
    if (count == 0 || count > 2) return std::nullopt;
    const std::string day = iso_day(parts[0]);
    if (day.empty()) return std::nullopt;
    if (count == 1) return day;
    const std::string time = iso_time(parts[1]);
    if (time.empty()) return std::nullopt;
    return day + "T" + time;
}

std::string stated_date(std::string_view written) {
    if (std::optional<std::string> iso = iso_date(written)) return *iso;
    return std::string(trimmed(written));
}
