// Number tokens: the rarer parts of the scan, exponents and tokens that are
// not in real form, and the check alone.
#include "records/number_scan.h"

#include "records/runtime_errors.h"

namespace {

using namespace number_characters;

// The rest of a number token from `p` on, once it is known not to be in real
// form: its end, the first character that ends a token or the end of the
// text, and whether it still may stand for a number (see check_number_token).
// `point` and `letter` tell whether the token had a decimal point or an
// exponent letter before `p`.
const char* finish_unusual_token(const char* begin, const char* p, const char* end, bool point, bool letter,
                                 int& status) {
    bool wrong = false;
    for (; p != end; ++p) {
        const std::uint8_t kind = kind_of(*p);
        if (kind & end_char) break;
        if (kind & (digit_char | sign_char)) continue;
        if (kind == point_char && !point) {
            point = true;
        } else if (kind == letter_char && !letter && p != begin) {
            letter = true;
        } else {
            wrong = true;
        }
    }
    status = wrong || p == begin ? error_syntax : 0;
    return p;
}

// Exponents beyond this magnitude put every value out of the quick road's
// reach; counting on would only risk overflow.
constexpr int exponent_cap = 100000;

}  // namespace

int check_number_token(std::string_view token) {
    const char* const begin = token.data();
    int status = 0;
    finish_unusual_token(begin, begin, begin + token.size(), false, false, status);
    return status;
}

NumberTail scan_number_tail(const char* begin, const char* p, const char* end, bool point) {
    // The exponent: a letter (not first), then an optional sign, or a sign
    // alone; then its digits.
    int exponent = 0;
    bool letter = false;
    if (p != end) {
        const std::uint8_t kind = kind_of(*p);
        bool negative = false;
        if (kind == letter_char && p != begin) {
            letter = true;
            ++p;
            if (p != end && kind_of(*p) == sign_char) negative = *p++ == '-';
        } else if (kind == sign_char) {
            negative = *p++ == '-';
        }
        for (; p != end && is_digit(*p); ++p)
            if (exponent < exponent_cap) exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    if (p != begin && (p == end || (kind_of(*p) & end_char))) return {p, exponent, 0, true};
    // Not in real form: a second point, a sign after the exponent digits, a
    // character no number holds, or no character at all.
    int status = 0;
    p = finish_unusual_token(begin, p, end, point, letter, status);
    return {p, 0, status, false};
}
