// Number tokens: measured, checked and, when short, converted in one pass.
#include "records/number_scan.h"

#include <cstdint>

#include "records/number_characters.h"
#include "records/number_quick_path.h"
#include "records/runtime_errors.h"

namespace {

using namespace number_characters;

// The number token at the start of `text`: its length, up to the first
// character that ends a token or the end of `text`, and in `status` what
// check_number_token says of it.
std::size_t take_number_token(std::string_view text, int& status) {
    bool point = false, letter = false, wrong = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const std::uint8_t kind = kind_of(text[i]);
        if (kind & end_char) break;
        if (kind & (digit_char | sign_char)) continue;
        if (kind == point_char && !point) {
            point = true;
        } else if (kind == letter_char && !letter && i > 0) {
            letter = true;
        } else {
            wrong = true;
        }
    }
    status = wrong || i == 0 ? error_syntax : 0;
    return i;
}

}  // namespace

int check_number_token(std::string_view token) {
    int status = 0;
    take_number_token(token, status);
    return status;
}

void scan_number_token(std::string_view text, NumberScan& scan) {
    // The usual token, [sign] digits [. digits], is taken in one pass that
    // also gathers its digits; everything else is measured and checked by
    // take_number_token and converted later by convert_real_token.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    auto digit_at = [&] { return p != end && static_cast<unsigned>(*p - '0') < 10u; };
    bool negative = false;
    if (p != end && kind_of(*p) == sign_char) negative = *p++ == '-';
    // Up to 19 digits cannot overflow w; a longer token takes the long road.
    std::uint64_t w = 0;
    const char* const whole_start = p;
    for (; digit_at(); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
    int digits = static_cast<int>(p - whole_start), fraction_digits = 0;
    if (p != end && *p == '.') {
        const char* const fraction_start = ++p;
        for (; digit_at(); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
        fraction_digits = static_cast<int>(p - fraction_start);
        digits += fraction_digits;
    }
    scan.short_real = false;
    if (p == begin || (p != end && !(kind_of(*p) & end_char))) {
        scan.length = take_number_token(text, scan.status);
        return;
    }
    scan.length = static_cast<std::size_t>(p - begin);
    scan.status = 0;
    if (digits <= 19 && w <= largest_exact_significand)
        scan.short_real = short_real_value(negative, static_cast<std::uint32_t>(w), digits, -fraction_digits, scan.value);
}

std::size_t take_short_real(std::string_view text, float& value) {
    NumberScan scan;
    scan_number_token(text, scan);
    if (!scan.short_real) return 0;
    value = scan.value;
    return scan.length;
}
