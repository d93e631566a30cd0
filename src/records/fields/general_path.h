// The general path of the field writers: Fw.d and Iw of any value in any
// field, and the forms of the values no number form fits. Each is kept out
// of line (noinline) and called as the last step of a quick path that
// declines, so that the quick paths need no registers saved.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// Fills the field with asterisks: the value does not fit.
[[gnu::noinline]] void fill_asterisks(std::span<char> field);
/// Right-justifies `text` in the field, or fills it with asterisks when it is too wide.
void put_right(std::span<char> field, std::string_view text);
/// Fw.d of any value in any field.
[[gnu::noinline]] void render_real_in_general(std::span<char> field, int decimals, float x);
/// Iw of any value in any width: asterisks when it does not fit, else the
/// digits right-justified after blanks, with a minus sign before them for a
/// negative value.
[[gnu::noinline]] void render_int_in_general(std::span<char> field, std::int32_t v);
