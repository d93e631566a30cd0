// The general path of the number reader of instrument files: see number_text.h.
#include "input/scans/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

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

namespace number_text_detail {

bool read_general(std::string_view token, double& value) {
    if (!number_shaped(token)) return false;
    token = without_plus(token);
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc() && end == token.data() + token.size() && std::isfinite(value);
}

bool read_general(std::string_view token, float& value) {
    if (!number_shaped(token)) return false;
    token = without_plus(token);
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (end != token.data() + token.size()) return false;
    if (error == std::errc()) return std::isfinite(value);
    // Out of range: too large is no number; too small rounds to zero or a
    // subnormal, which the double goes to exactly enough for that.
    double wide = 0.0;
    if (error != std::errc::result_out_of_range || !read_general(token, wide) || std::fabs(wide) >= 1.0) return false;
    value = static_cast<float>(wide);
    return true;
}

}  // namespace number_text_detail

bool read_int(std::string_view token, long long& value) {
    token = without_plus(token);
    if (token.empty()) return false;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc() && end == token.data() + token.size();
}
