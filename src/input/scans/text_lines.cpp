// The lines and number tokens of the text file kinds.
#include "input/scans/text_lines.h"

#include <charconv>
#include <cmath>
#include <system_error>

std::string_view without_byte_order_mark(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

bool looks_like_text(std::string_view bytes) {
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' && byte != 0x1A)
            return false;
    }
    return true;
}

bool TextLines::next(std::string_view& line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find_first_of("\r\n");
    ++number_;
    if (end == std::string_view::npos) {
        line = rest_;
        rest_ = {};
        return true;
    }
    line = rest_.substr(0, end);
    const std::size_t line_end = rest_.substr(end, 2) == "\r\n" ? 2 : 1;
    rest_.remove_prefix(end + line_end);
    return true;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::size_t split_fields(std::string_view line, std::string_view separators, std::string_view* fields,
                         std::size_t capacity) {
    std::size_t count = 0;
    std::size_t at = line.find_first_not_of(separators);
    while (at != std::string_view::npos) {
        std::size_t end = line.find_first_of(separators, at);
        if (end == std::string_view::npos) end = line.size();
        if (count < capacity) fields[count] = line.substr(at, end - at);
        ++count;
        at = line.find_first_not_of(separators, end);
    }
    return count;
}

namespace {

// The characters a number token may hold; from_chars would also take
// "inf", "nan" and hexadecimal digits after them, which no file means.
bool number_shaped(std::string_view token) {
    if (token.empty()) return false;
    bool digit = false;
    for (char c : token) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return false;
    }
    return digit;
}

// from_chars takes no plus sign; one before the digits is dropped.
std::string_view without_plus(std::string_view token) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    return token;
}

}  // namespace

bool read_double(std::string_view token, double& value) {
    if (!number_shaped(token)) return false;
    token = without_plus(token);
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc() && end == token.data() + token.size() && std::isfinite(value);
}

bool read_float(std::string_view token, float& value) {
    if (!number_shaped(token)) return false;
    token = without_plus(token);
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (end != token.data() + token.size()) return false;
    if (error == std::errc()) return std::isfinite(value);
    // Out of range: too large is no number; too small rounds to zero or a
    // subnormal, which the double goes to exactly enough for that.
    double wide = 0.0;
    if (error != std::errc::result_out_of_range || !read_double(token, wide) || std::fabs(wide) >= 1.0) return false;
    value = static_cast<float>(wide);
    return true;
}

bool read_int(std::string_view token, long long& value) {
    token = without_plus(token);
    if (token.empty()) return false;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc() && end == token.data() + token.size();
}
