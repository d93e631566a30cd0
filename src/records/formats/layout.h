// Layouts for fixed-layout records: the field and text items of a record,
// declared as compile-time data. A layout is a span of items; groups are
// bracketed by group(n) ... group_end().
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

/// What one item of a layout is.
enum class LayoutOp : std::uint8_t {
    real_field,   // Fw.d
    int_field,    // Iw
    char_field,   // Aw
    text,         // literal text
    skip,         // nX
    record_end,   // /
    no_line_end,  // $
    group,        // n( ... opens a group repeated `count` times
    group_end,    // ... ) closes the innermost group
};

/// One item of a layout, with its counts and widths.
struct LayoutItem {
    LayoutOp op;
    int count = 1;     // repeat count of a field, group count, or skip width
    int width = 0;     // w of Fw.d, Iw, Aw
    int decimals = 0;  // d of Fw.d
    std::string_view literal = {};
};

/// A layout: its items in order.
using Layout = std::span<const LayoutItem>;

/// Fw.d; `repeat(r, F(w, d))` is rFw.d.
constexpr LayoutItem F(int w, int d) { return {LayoutOp::real_field, 1, w, d}; }
/// Iw.
constexpr LayoutItem I(int w) { return {LayoutOp::int_field, 1, w}; }
/// Aw.
constexpr LayoutItem A(int w) { return {LayoutOp::char_field, 1, w}; }
/// A repeat count before a data field: 3F8.3 is repeat(3, F(8, 3)).
constexpr LayoutItem repeat(int r, LayoutItem field) { field.count = r; return field; }
/// Literal text, written as it stands.
constexpr LayoutItem text(std::string_view s) { return {LayoutOp::text, 1, 0, 0, s}; }
/// nX.
constexpr LayoutItem X(int n) { return {LayoutOp::skip, n}; }
/// "/": ends the record.
constexpr LayoutItem end_record() { return {LayoutOp::record_end}; }
/// "$": the next record written gets no line end.
constexpr LayoutItem no_line_end() { return {LayoutOp::no_line_end}; }
/// n( opens a group; close it with group_end().
constexpr LayoutItem group(int n) { return {LayoutOp::group, n}; }
/// ) closes the innermost group.
constexpr LayoutItem group_end() { return {LayoutOp::group_end}; }

/// The groups open at one point of a walk through a layout, innermost last.
struct OpenGroups {
    /// Groups may nest this deep in a layout.
    static constexpr int max_depth = 8;
    struct Group {
        std::size_t first;  // index of the first layout item inside the group
        int left;           // passes still to run, the current one included
    };
    Group groups[max_depth];
    int depth = 0;

    /// Opens a group whose items start at `first`, run `count` times; false
    /// when groups would nest too deep.
    bool open(std::size_t first, int count) {
        if (depth == max_depth) return false;
        groups[depth++] = {first, count};
        return true;
    }
    /// Ends a pass of the innermost group: true, with `first` where the next
    /// pass starts, when one is left; otherwise the group closes.
    bool next_pass(std::size_t& first) {
        Group& group = groups[depth - 1];
        if (--group.left > 0) {
            first = group.first;
            return true;
        }
        --depth;
        return false;
    }
};
