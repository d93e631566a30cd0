// The text of one data field of a fixed layout: Fw.d, Iw and Aw.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// Writes the real `x` as Fw.d into `field` (w = its size): rounded to `decimals`
/// digits after the point, right-justified; asterisks when it does not fit.
void render_real_field(std::span<char> field, int decimals, float x);
/// Writes the integer `v` as Iw into `field` (w = its size): right-justified; asterisks when it does not fit.
void render_int_field(std::span<char> field, std::int32_t v);
/// Writes the character item as Aw into `field` (w = its size): right-justified
/// when shorter than w, its first w characters when longer.
void render_char_field(std::span<char> field, std::string_view item);
