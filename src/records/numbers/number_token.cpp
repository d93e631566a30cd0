// Number tokens of free-format input, scanned once into a description that
// the validity check, the quick path and the general path all use.
#include "records/numbers/number_token.h"

#include "records/errors/runtime_errors.h"
#include "records/numbers/number_characters.h"

namespace {

using namespace number_characters;

// Passes over decimal digits from `p` on, adding them to `w` (w x 10 + digit
// each, wrapping beyond 19 digits); returns the first character that is no
// digit, or `end`.
const char* add_digits(const char* p, const char* end, std::uint64_t& w) {
    std::uint64_t value = w;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit >= 10) break;
        value = value * 10 + digit;
    }
    w = value;
    return p;
}

std::string_view between(const char* first, const char* last) {
    return {first, static_cast<std::size_t>(last - first)};
}

}  // namespace

NumberToken scan_number_token(std::string_view line, std::size_t pos) {
    NumberToken token;
    const char* const begin = line.data() + pos;
    const char* const end = line.data() + line.size();
    const char* p = begin;
    bool point = false, letter = false;

    // The parts of the real form, in their order, as far as the token follows it.
    if (p != end && is_sign(*p)) token.negative = *p++ == '-';
    const char* start = p;
    p = add_digits(p, end, token.significand);
    token.whole_digits = between(start, p);
    if (p != end && *p == '.') {
        point = true;
        start = ++p;
        p = add_digits(p, end, token.significand);
        token.fraction_digits = between(start, p);
    }
    if (p != end) {
        const std::uint8_t kind = kind_of(*p);
        bool exponent_negative = false;
        if (kind == letter_char && p != begin) {
            letter = true;
            ++p;
            if (p != end && is_sign(*p)) exponent_negative = *p++ == '-';
            token.exponent_part = true;
        } else if (kind == sign_char) {
            exponent_negative = *p++ == '-';
            token.exponent_part = true;
        }
        if (token.exponent_part) {
            std::int64_t e = 0;
            for (; p != end && is_digit(*p); ++p)
                if (e < exponent_limit) e = e * 10 + (*p - '0');
            token.exponent = exponent_negative ? -e : e;
        }
    }
    token.real_form = p == end || (kind_of(*p) & end_char) != 0;

    // A token out of that order still runs to the first character that ends a
    // token; its characters decide only whether it may stand for a number.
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
    token.length = static_cast<std::size_t>(p - begin);
    token.status = wrong || p == begin ? error_syntax : 0;
    token.before_asterisk = p != end && *p == '*';
    token.marked_real = point || letter;
    return token;
}

int check_number_token(std::string_view token) { return scan_number_token(token, 0).status; }
