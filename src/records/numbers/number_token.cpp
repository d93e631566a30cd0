// Number tokens: measured and checked, for those the quick road does not take.
#include "records/number_scan.h"

#include "records/runtime_errors.h"

namespace {

using namespace number_characters;

// The number token at the start of `text`: its end, the first character that
// ends a token or the end of the text, and in `status` whether it may stand
// for a number (see check_number_token).
const char* take_number_token(std::string_view text, int& status) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    bool point = false, letter = false, wrong = false;
    const char* p = begin;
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

}  // namespace

int check_number_token(std::string_view token) {
    int status = 0;
    take_number_token(token, status);
    return status;
}

NumberScan scan_number_token(std::string_view line, std::size_t pos) {
    NumberScan scan;
    // Nearly every token takes the quick road, in one pass; only the others
    // are measured and checked again from their start.
    if (const std::size_t length = scan_quick_real(line, pos, scan.value)) {
        scan.length = length;
        scan.quick = true;
        return scan;
    }
    const std::string_view text = line.substr(pos);
    scan.length = static_cast<std::size_t>(take_number_token(text, scan.status) - text.data());
    return scan;
}
