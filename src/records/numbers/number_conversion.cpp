// Converting checked number tokens for the items they fill.
#include "records/number_conversion.h"

#include <cstddef>

#include "records/number_characters.h"
#include "records/number_scan.h"
#include "records/number_slow_path.h"
#include "records/runtime_errors.h"

namespace {

using number_characters::is_digit;
using number_characters::is_exponent_letter;
using number_characters::is_sign;

bool has_real_form(std::string_view token) {
    for (char c : token)
        if (c == '.' || is_exponent_letter(c)) return true;
    return false;
}

// An optional sign and decimal digits, nothing else; a sign alone is 0.
// Leading zeros are fine; the magnitude may reach 2147483648 for a minus sign.
int convert_plain_integer(std::string_view token, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && is_sign(token[i])) negative = token[i++] == '-';
    std::int64_t magnitude = 0;
    for (; i < token.size(); ++i) {
        if (!is_digit(token[i])) return error_input_conversion;  // a sign out of place
        magnitude = magnitude * 10 + (token[i] - '0');
        if (magnitude > 2147483648) return error_input_conversion;
    }
    if (!negative && magnitude > 2147483647) return error_input_conversion;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return 0;
}

}  // namespace

int convert_integer_token(std::string_view token, std::int32_t& value) {
    if (!has_real_form(token)) return convert_plain_integer(token, value);
    double x = 0.0;
    if (round_real_token(token, x) != 0) return error_input_conversion;
    // A value whose truncation leaves the 32-bit range does not fit its item.
    if (!(x > -2147483649.0 && x < 2147483648.0)) return error_input_conversion;
    value = static_cast<std::int32_t>(x);
    return 0;
}

int convert_repeat_count(std::string_view token, std::int32_t& count) {
    if (has_real_form(token)) return error_input_conversion;
    return convert_plain_integer(token, count);
}

int convert_real_token(std::string_view token, float& value) {
    // A token the quick road takes exactly is converted by the scan; any other by the slow road.
    const NumberScan scan = scan_number_token(token, 0);
    if (scan.quick && scan.length == token.size()) {
        value = scan.value;
        return 0;
    }
    return round_real_token(token, value);
}
