// Converting checked number tokens for the items they fill.
#include "records/numbers/number_conversion.h"

#include "records/errors/runtime_errors.h"
#include "records/numbers/general_path.h"
#include "records/numbers/quick_path.h"

namespace {

// An optional sign and decimal digits, nothing else; a sign alone is 0.
// Leading zeros are fine; the magnitude may reach 2147483648 for a minus sign.
int convert_plain_integer(const NumberToken& token, std::int32_t& value) {
    // A sign anywhere but first makes the token no plain integer.
    if (!token.real_form || token.exponent_part) return error_input_conversion;
    std::int64_t magnitude = 0;
    for (char c : token.whole_digits) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648) return error_input_conversion;
    }
    if (!token.negative && magnitude > 2147483647) return error_input_conversion;
    value = static_cast<std::int32_t>(token.negative ? -magnitude : magnitude);
    return 0;
}

// The scan of a token that stands alone; error 64 for a character that ends
// a token within it.
bool scan_whole_token(std::string_view text, NumberToken& token) {
    token = scan_number_token(text, 0);
    return token.length == text.size();
}

}  // namespace

int convert_integer(const NumberToken& token, std::int32_t& value) {
    if (!token.marked_real) return convert_plain_integer(token, value);
    double x = 0.0;
    if (round_real(token, x) != 0) return error_input_conversion;
    // A value whose truncation leaves the 32-bit range does not fit its item.
    if (!(x > -2147483649.0 && x < 2147483648.0)) return error_input_conversion;
    value = static_cast<std::int32_t>(x);
    return 0;
}

int convert_repeat_count(const NumberToken& token, std::int32_t& count) {
    if (token.marked_real) return error_input_conversion;
    return convert_plain_integer(token, count);
}

int convert_real(const NumberToken& token, float& value) {
    if (try_quick_value(token, value)) return 0;
    return round_real(token, value);
}

int convert_integer_token(std::string_view text, std::int32_t& value) {
    NumberToken token;
    if (!scan_whole_token(text, token)) return error_input_conversion;
    return convert_integer(token, value);
}

int convert_real_token(std::string_view text, float& value) {
    NumberToken token;
    if (!scan_whole_token(text, token)) return error_input_conversion;
    return convert_real(token, value);
}
