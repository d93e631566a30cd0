// Sweeps that show the quick paths exact, run on request (`make -C bench
// sweep`, a few minutes on two cores):
//   F7.0     render_real_field against std::to_chars (tests/records/fields/field_oracle.h)
//            for every one of the 2^32 floats
//   Fw.d     F8.3, F9.3 and F9.4 for every 61st float and for every value
//            halfway between two results of the field
//   Iw       I8, I9, I10 and I12 for every integer within 10^8 of zero, every
//            4099th other one and the limits
//   reading  try_quick_real against the general path (std::from_chars) for every
//            token w e q with w from 0 to 2^24 and q from -10 to 10, all of
//            the quick path's reach
//   short    the same for every token of up to seven digits with or without
//            a point and a minus sign, at the end of a line and before
//            blanks: all that try_short_real reaches
// Prints one line per sweep and exits with 1 when any field or value differs.
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "records/fields/field_oracle.h"
#include "records/fields/fields.h"
#include "records/fields/rendered_field.h"
#include "records/numbers/general_path.h"
#include "records/numbers/quick_path.h"

namespace {

std::mutex report_lock;
std::atomic<bool> any_difference{false};

// Reports a difference; at most a few per sweep are printed.
void report(std::atomic<int>& shown, const std::string& what) {
    any_difference = true;
    if (shown.fetch_add(1) >= 5) return;
    std::lock_guard<std::mutex> hold(report_lock);
    std::printf("  differs: %s\n", what.c_str());
}

// Runs `part(first, last)` over [0, count) split among the threads.
void in_parallel(std::uint64_t count, const std::function<void(std::uint64_t, std::uint64_t)>& part) {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(part, count * t / threads, count * (t + 1) / threads);
    for (std::thread& worker : workers) worker.join();
}

bool special(float x) { return !std::isfinite(x) || std::fpclassify(x) == FP_SUBNORMAL; }

// F7.0 of every float. NaN, the infinities and the subnormal values have
// forms of their own, asterisks in a field without decimals; a magnitude of
// 10^7 or more needs eight digits and the point, more than seven columns.
void sweep_f7_0() {
    std::atomic<std::uint64_t> checked{0};
    std::atomic<int> shown{0};
    in_parallel(std::uint64_t{1} << 32, [&](std::uint64_t first, std::uint64_t last) {
        std::uint64_t count = 0;
        for (std::uint64_t bits = first; bits < last; ++bits) {
            const float x = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
            const std::string expected = special(x) || std::fabs(x) >= 1e7f ? std::string(7, '*')
                                                                             : field_oracle::real_field(7, 0, x);
            const std::string got = real_field(7, 0, x);
            if (got != expected) report(shown, "F7.0 of bits " + std::to_string(bits) + ": '" + got + "', not '" + expected + "'");
            ++count;
        }
        checked += count;
    });
    std::printf("F7.0     %llu floats, %s\n", static_cast<unsigned long long>(checked.load()),
                shown.load() == 0 ? "all alike" : "DIFFERENCES");
}

// F8.3, F9.3 and F9.4 of every 61st float with room in the field, and of every
// value m / 2^(d+1) with m odd, which lies halfway between two results of d
// decimals.
void sweep_fw_d() {
    struct Shape { int width, decimals; };
    const Shape shapes[] = {{8, 3}, {9, 3}, {9, 4}};
    for (const Shape shape : shapes) {
        std::atomic<std::uint64_t> checked{0};
        std::atomic<int> shown{0};
        const double limit = std::pow(10.0, shape.width - shape.decimals - 1);
        auto check = [&](float x, std::uint64_t& count) {
            if (special(x) || std::fabs(x) >= limit) return;
            const std::string expected = field_oracle::real_field(shape.width, shape.decimals, x);
            const std::string got = real_field(shape.width, shape.decimals, x);
            if (got != expected)
                report(shown, "F" + std::to_string(shape.width) + "." + std::to_string(shape.decimals) + " of " +
                                  std::to_string(x) + ": '" + got + "', not '" + expected + "'");
            ++count;
        };
        in_parallel((std::uint64_t{1} << 32) / 61, [&](std::uint64_t first, std::uint64_t last) {
            std::uint64_t count = 0;
            for (std::uint64_t k = first; k < last; ++k)
                check(std::bit_cast<float>(static_cast<std::uint32_t>(k * 61)), count);
            checked += count;
        });
        const double scale = std::ldexp(1.0, shape.decimals + 1);
        const std::uint64_t halfway_count = static_cast<std::uint64_t>(limit * scale);
        in_parallel(halfway_count, [&](std::uint64_t first, std::uint64_t last) {
            std::uint64_t count = 0;
            for (std::uint64_t m = first | 1; m < last; m += 2) {
                const float x = static_cast<float>(static_cast<double>(m) / scale);
                check(x, count);
                check(-x, count);
            }
            checked += count;
        });
        std::printf("F%d.%d     %llu floats, %s\n", shape.width, shape.decimals,
                    static_cast<unsigned long long>(checked.load()), shown.load() == 0 ? "all alike" : "DIFFERENCES");
    }
}

// I8, I9, I10 and I12 of every integer within 10^8 of zero, every 4099th
// other one, and the limits of the 32-bit range.
void sweep_iw() {
    const int widths[] = {8, 9, 10, 12};
    for (const int width : widths) {
        std::atomic<std::uint64_t> checked{0};
        std::atomic<int> shown{0};
        auto check = [&](std::int32_t v, std::uint64_t& count) {
            const std::string expected = field_oracle::int_field(width, v);
            const std::string got = int_field(width, v);
            if (got != expected)
                report(shown, "I" + std::to_string(width) + " of " + std::to_string(v) + ": '" + got + "', not '" + expected + "'");
            ++count;
        };
        constexpr std::int64_t near = 100000000;
        in_parallel(2 * near + 1, [&](std::uint64_t first, std::uint64_t last) {
            std::uint64_t count = 0;
            for (std::uint64_t k = first; k < last; ++k) check(static_cast<std::int32_t>(static_cast<std::int64_t>(k) - near), count);
            checked += count;
        });
        std::uint64_t count = 0;
        for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += 4099) check(static_cast<std::int32_t>(v), count);
        for (std::int32_t v : {INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, INT32_MAX}) check(v, count);
        checked += count;
        std::printf("I%-2d      %llu integers, %s\n", width, static_cast<unsigned long long>(checked.load()),
                    shown.load() == 0 ? "all alike" : "DIFFERENCES");
    }
}

// Every token "w" "e" "q" within the quick path's reach: try_quick_real must
// take it and give the float of the general path, bit for bit.
void sweep_reading() {
    std::atomic<std::uint64_t> checked{0};
    std::atomic<int> shown{0};
    constexpr std::uint64_t values = (std::uint64_t{1} << 24) + 1;
    in_parallel(values, [&](std::uint64_t first, std::uint64_t last) {
        std::uint64_t count = 0;
        char text[48];
        for (std::uint64_t w = first; w < last; ++w) {
            const std::size_t whole = static_cast<std::size_t>(std::to_chars(text, text + 24, w).ptr - text);
            text[whole] = 'e';
            for (int q = -10; q <= 10; ++q) {
                const char* const end = std::to_chars(text + whole + 1, text + sizeof text, q).ptr;
                const std::string_view token(text, static_cast<std::size_t>(end - text));
                float quick = 0.0f, slow = 0.0f;
                const std::size_t length = try_quick_real(token, 0, quick);
                const int status = round_real_token(token, slow);
                if (length != token.size() || status != 0 || std::bit_cast<std::uint32_t>(quick) != std::bit_cast<std::uint32_t>(slow))
                    report(shown, std::string(token));
                ++count;
            }
        }
        checked += count;
    });
    std::printf("reading  %llu tokens, %s\n", static_cast<unsigned long long>(checked.load()),
                shown.load() == 0 ? "all alike" : "DIFFERENCES");
}

// Checks the token in line[8, size) against the general path, at the end of the
// line and then with blanks after it; eight blanks stand before it, so that
// the quick path on short tokens reads the last eight characters of the line at its end.
void check_short_token(char* line, std::size_t size, std::atomic<int>& shown, std::uint64_t& count) {
    const std::string_view token(line + 8, size - 8);
    float slow = 0.0f;
    if (round_real_token(token, slow) != 0) report(shown, "general path refused " + std::string(token));
    for (const std::size_t after : {std::size_t{0}, std::size_t{8}}) {
        for (std::size_t k = 0; k < after; ++k) line[size + k] = ' ';
        float quick = 0.0f;
        const std::size_t taken = try_quick_real({line, size + after}, 8, quick);
        if (taken != token.size() || std::bit_cast<std::uint32_t>(quick) != std::bit_cast<std::uint32_t>(slow))
            report(shown, std::string(token) + (after != 0 ? " with blanks after it" : " at the end"));
        ++count;
    }
}

// Every token of one to seven digits, with a point before any of them or
// after the last or with none, unsigned and with a minus sign: the tokens
// try_short_real, the quick path on short tokens, may take, and a few it leaves to the
// scan of the whole token. Each must give the float of the general path, bit for bit.
void sweep_short_tokens() {
    std::atomic<std::uint64_t> checked{0};
    std::atomic<int> shown{0};
    for (int length = 1; length <= 7; ++length) {
        std::uint64_t strings = 1;
        for (int k = 0; k < length; ++k) strings *= 10;
        in_parallel(strings, [&](std::uint64_t first, std::uint64_t last) {
            std::uint64_t count = 0;
            char line[32] = "        ";
            for (std::uint64_t digits = first; digits < last; ++digits) {
                char text[8];
                std::uint64_t rest = digits;
                for (int k = length - 1; k >= 0; --k, rest /= 10) text[k] = static_cast<char>('0' + rest % 10);
                // point: the digit the point stands before; -1 for none, `length` for one after the last.
                for (int point = -1; point <= length; ++point) {
                    for (const bool minus : {false, true}) {
                        std::size_t size = 8;
                        if (minus) line[size++] = '-';
                        for (int k = 0; k < length; ++k) {
                            if (k == point) line[size++] = '.';
                            line[size++] = text[k];
                        }
                        if (point == length) line[size++] = '.';
                        check_short_token(line, size, shown, count);
                    }
                }
            }
            checked += count;
        });
    }
    std::printf("short    %llu tokens, %s\n", static_cast<unsigned long long>(checked.load()),
                shown.load() == 0 ? "all alike" : "DIFFERENCES");
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // With names, only the sweeps named: reading short iw fw_d f7_0.
    const std::pair<const char*, void (*)()> sweeps[] = {{"reading", sweep_reading}, {"short", sweep_short_tokens},
                                                         {"iw", sweep_iw},           {"fw_d", sweep_fw_d},
                                                         {"f7_0", sweep_f7_0}};
    for (const auto& [name, sweep] : sweeps) {
        bool chosen = argc == 1;
        for (int k = 1; k < argc; ++k) chosen = chosen || std::string_view(argv[k]) == name;
        if (chosen) sweep();
    }
    return any_difference ? 1 : 0;
}
