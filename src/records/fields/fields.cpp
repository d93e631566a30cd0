// The text of the data fields of a fixed layout, Fw.d, Iw and Aw: the quick
// path of the usual fields, and the general path for any other.
#include "records/fields/fields.h"

#include <bit>
#include <cstring>
#include <limits>

#include "records/fields/field_digits.h"
#include "records/fields/general_path.h"

namespace {

// Iw by the quick path, for the usual field, which holds a count in every
// layout of the program: 8 to 16 columns and a value from 0 to 10^8 - 1.
// Such a value always fits, so none of the checks of the general path is
// needed, and two word stores blank any width of the range. False, with the
// field untouched, for any other field or value, which the general path
// renders. Always inlined, so that a record of counts renders each usual
// field without a call.
[[gnu::always_inline]] inline bool try_render_int_quickly(std::span<char> field, std::int32_t v) {
    const std::size_t width = field.size();
    if (width - 8 > 8 || static_cast<std::uint32_t>(v) >= 100000000u) return false;
    char* const first = field.data();
    store_word(first, eight_blanks);
    store_word(first + width - 8, eight_blanks);
    // At most eight digits in eight columns or more: the first group always has room.
    put_digits(first, first + width, static_cast<std::uint32_t>(v), true);
    return true;
}

// Fw.d by the quick path, for the usual field, which holds an intensity of
// the .rit file: no decimals, 2 to 16 columns, and a value of 0, or from the
// smallest normal float up to below 10^7. The value rounds to its whole
// units as on the general path (the same sum with 2^52, exact here), and
// has no sign; only whether those units fit is left to check. False, with
// the field untouched, for any other field or value, which the general path
// renders. Always inlined, so that a record of intensities renders each
// usual field without a call.
[[gnu::always_inline]] inline bool try_render_real_quickly(std::span<char> field, int decimals, float x) {
    // The value's bits tell a zero of either sign, and a positive normal value
    // below 10^7 (one range of bit patterns), in two integer comparisons.
    constexpr std::uint32_t smallest_normal = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::min());
    constexpr std::uint32_t ten_to_7 = std::bit_cast<std::uint32_t>(1e7f);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    const std::size_t width = field.size();
    if (decimals != 0 || width - 2 > 14 || ((bits << 1) != 0 && bits - smallest_normal >= ten_to_7 - smallest_normal))
        return false;
    const auto whole = static_cast<std::uint32_t>((static_cast<double>(x) + two_to_52) - two_to_52);
    if (whole >= powers_of_ten.of[width - 1]) {
        fill_asterisks(field);
        return true;
    }
    char* const first = field.data();
    blank_field(first, width);
    first[width - 1] = '.';
    if (whole != 0) put_digits(first, first + width - 1, whole);
    else first[width - 2] = '0';
    return true;
}

}  // namespace

void render_real_field(std::span<char> field, int decimals, float x) {
    if (!try_render_real_quickly(field, decimals, x)) render_real_in_general(field, decimals, x);
}

void render_int_field(std::span<char> field, std::int32_t v) {
    if (!try_render_int_quickly(field, v)) render_int_in_general(field, v);
}

namespace {

// The fields of a record from the first one the quick path declines on.
[[gnu::noinline]] void render_real_fields_in_general(char* record, std::span<const FieldPlace> fields,
                                                     const float* values) {
    for (const FieldPlace& field : fields) render_real_field({record + field.column, field.width}, field.decimals, *values++);
}

[[gnu::noinline]] void render_int_fields_in_general(char* record, std::span<const FieldPlace> fields,
                                                    const std::int32_t* values) {
    for (const FieldPlace& field : fields) render_int_field({record + field.column, field.width}, *values++);
}

}  // namespace

// A record's fields by the quick path, until it declines one: that
// field and the rest go to the general loop, as the last step. The loop thus
// makes no call of its own and has no registers to save.
void render_real_fields(char* record, std::span<const FieldPlace> fields, const float* values) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const FieldPlace& field = fields[k];
        if (!try_render_real_quickly({record + field.column, field.width}, field.decimals, values[k]))
            return render_real_fields_in_general(record, fields.subspan(k), values + k);
    }
}

void render_int_fields(char* record, std::span<const FieldPlace> fields, const std::int32_t* values) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const FieldPlace& field = fields[k];
        if (!try_render_int_quickly({record + field.column, field.width}, values[k]))
            return render_int_fields_in_general(record, fields.subspan(k), values + k);
    }
}

void render_char_field(std::span<char> field, std::string_view item) {
    if (item.size() > field.size()) item = item.substr(0, field.size());
    put_right(field, item);
}
