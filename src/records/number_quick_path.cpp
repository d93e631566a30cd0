// The quick road from decimal digits to a float, where one rounding is exact.
#include "records/number_quick_path.h"

namespace {

// Powers of ten that a float holds exactly: 5^10 still fits in 24 bits.
constexpr float exact_powers_of_ten[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr int largest_exact_power = 10;

}  // namespace

// w and 10^|q| are both exact floats, so one float multiplication or division
// rounds w x 10^q once, to nearest, which is the float the slow road gives.
// (Clinger's observation; it is hand-written because std::from_chars has no
// such shortcut and costs several times more.)
bool short_real_value(bool negative, std::uint32_t w, int digits, int q, float& value) {
    if (w == 0) {
        value = negative && digits > 0 ? -0.0f : 0.0f;
        return true;
    }
    if (q > largest_exact_power || q < -largest_exact_power) return false;
    float x = static_cast<float>(w);
    if (q >= 0) x *= exact_powers_of_ten[q];
    else x /= exact_powers_of_ten[-q];
    value = negative ? -x : x;
    return true;
}
