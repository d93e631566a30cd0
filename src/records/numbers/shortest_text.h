// A number in the shortest text that reads back to the same value, as
// std::to_chars gives it without a format: 0.02 for the float nearest 0.02,
// not the digits of the double it widens to.
#pragma once

#include <charconv>
#include <string>

inline std::string shortest_text(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

inline std::string shortest_text(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}
