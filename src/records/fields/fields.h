// The text of one data field of a fixed layout: Fw.d, Iw and Aw.
#pragma once

#include <cstddef>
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

/// Where a data field lies in a record: its first column (from 0), its width
/// w and, for Fw.d, its d.
struct FieldPlace {
    std::size_t column;
    std::size_t width;
    int decimals;
};

/// Writes values[k] as Iw into the columns of fields[k] of `record`, for every field.
void render_int_fields(char* record, std::span<const FieldPlace> fields, const std::int32_t* values);
/// Writes values[k] as Fw.d into the columns of fields[k] of `record`, for every field.
void render_real_fields(char* record, std::span<const FieldPlace> fields, const float* values);
