// The lines and number tokens of the text file kinds.
#include "input/scans/text_lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "input/scans/number_text.h"

std::string_view without_byte_order_mark(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

namespace {

// The bytes below the space that text may hold: tab, line feed, form feed,
// carriage return and control-Z.
constexpr std::uint32_t text_controls =
    (1u << '\t') | (1u << '\n') | (1u << '\f') | (1u << '\r') | (1u << 0x1A);

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

}  // namespace

bool looks_like_text(std::string_view bytes) {
    // Eight bytes at a time, as the whole file of a text kind passes here:
    // a word's bytes are looked at one by one only when one of them lies
    // below the space, in text mostly a line end.
    constexpr std::uint64_t low_seven = 0x7F7F7F7F7F7F7F7Full, top_bits = 0x8080808080808080ull,
                            to_space = 0x6060606060606060ull;
    const auto allowed = [](unsigned byte) { return byte >= 0x20 || ((text_controls >> byte) & 1u) != 0; };
    std::size_t at = 0;
    for (; bytes.size() - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        // The top bit of each byte is set when the byte is the space or
        // above: its low seven bits plus 0x60 reach 0x80 exactly then, and
        // never carry into the next byte.
        std::uint64_t below_space = ~((((word & low_seven) + to_space) | word) & top_bits) & top_bits;
        while (below_space != 0) {
            const int top = std::countr_zero(below_space);  // the top bit of such a byte
            if (!allowed(static_cast<unsigned>(word >> (top - 7)) & 0xFFu)) return false;
            below_space &= below_space - 1;
        }
    }
    for (; at < bytes.size(); ++at)
        if (!allowed(static_cast<unsigned char>(bytes[at]))) return false;
    return true;
}

bool TextLines::next(std::string_view& line) {
    if (rest_.empty()) return false;
    // Hand-written: find_first_of("\r\n") searches the two line ends for each
    // byte, a library call a byte.
    std::size_t end = 0;
    while (end < rest_.size() && !is_line_end(rest_[end])) ++end;
    ++number_;
    line = rest_.substr(0, end);
    if (end == rest_.size()) {
        rest_ = {};
        return true;
    }
    const std::size_t line_end = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n' ? 2 : 1;
    rest_.remove_prefix(end + line_end);
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::size_t split_fields(std::string_view line, std::string_view separators, std::string_view* fields,
                         std::size_t capacity) {
    // Hand-written, as the separators are few: find_first_of would search
    // them with a library call for each byte.
    const auto separates = [separators](char c) {
        for (char s : separators)
            if (c == s) return true;
        return false;
    };
    std::size_t count = 0;
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && separates(line[at])) ++at;
        if (at == line.size()) return count;
        std::size_t end = at;
        while (end < line.size() && !separates(line[end])) ++end;
        if (count < capacity) fields[count] = line.substr(at, end - at);
        ++count;
        at = end;
    }
}

std::string_view fixed_field(std::string_view line, std::size_t at, std::size_t width) {
    return at < line.size() ? trimmed(line.substr(at, width)) : std::string_view();
}

std::optional<double> lambda_wavelength(std::string_view text) {
    for (std::size_t at = 0; at + 7 <= text.size(); ++at) {
        if (!contains_ignoring_case(text.substr(at, 7), "lambda=")) continue;
        std::string_view token[1];
        if (split_fields(text.substr(at + 7), " \t,;", token, 1) == 0) return std::nullopt;
        double value;
        if (!read_double(token[0], value) || !(value > 0.0)) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

bool contains_ignoring_case(std::string_view text, std::string_view part) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t same = 0;
        while (same < part.size() && lower(text[at + same]) == lower(part[same])) ++same;
        if (same == part.size()) return true;
    }
    return false;
}

bool names_two_theta(std::string_view name) {
    return contains_ignoring_case(name, "TwoTheta") || contains_ignoring_case(name, "2Theta") ||
           contains_ignoring_case(name, "2-Theta");
}
