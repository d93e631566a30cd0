// The items that reads fill and writes take.
#pragma once

#include <cstdint>
#include <string_view>

/// One value handed to a write: a real, an integer or a character item.
struct OutItem {
    enum Kind : std::uint8_t { real, integer, character } kind;
    float real_value = 0.0f;
    std::int32_t int_value = 0;
    std::string_view text = {};
};

/// A real, an integer and a character item to write.
constexpr OutItem real_item(float x) { return {OutItem::real, x}; }
constexpr OutItem int_item(std::int32_t v) { return {OutItem::integer, 0.0f, v}; }
constexpr OutItem char_item(std::string_view s) { return {OutItem::character, 0.0f, 0, s}; }

/// One place a free-format read fills: an integer or a real variable, or a
/// run of `count` real variables from `place` on, which the read fills
/// exactly as that many real items in a row.
struct InItem {
    enum Kind : std::uint8_t { integer, real, real_run } kind;
    void* place;
    std::int32_t count = 1;
};

/// An integer and a real variable to read.
constexpr InItem int_place(std::int32_t& v) { return {InItem::integer, &v}; }
constexpr InItem real_place(float& x) { return {InItem::real, &x}; }
/// `count` reals from `first` on; none when `count` is 0 or less.
constexpr InItem real_run_place(float* first, std::int32_t count) { return {InItem::real_run, first, count}; }

/// One character item a fixed-layout read fills: `length` characters at `cells`.
struct TextItem {
    char* cells;
    int length;
};
