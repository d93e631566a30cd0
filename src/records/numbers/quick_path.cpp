// The quick path from a number token to a float, for a token that is not short.
#include "records/numbers/quick_path.h"

std::size_t try_quick_real(std::string_view line, std::size_t pos, float& value) {
    if (const std::size_t length = try_short_real(line, pos, value)) return length;
    const NumberToken token = scan_number_token(line, pos);
    return try_quick_value(token, value) ? token.length : 0;
}
