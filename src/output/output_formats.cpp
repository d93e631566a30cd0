// The output formats a conversion can write, and the set a list names.
#include "output/output_formats.h"

#include <string>

FormatSet formats_with(bool OutputFormatInfo::*flag) {
    FormatSet formats;
    for (const OutputFormatInfo* info : output_formats)
        if (info->*flag) formats.add(*info);
    return formats;
}

std::optional<FormatSet> formats_from_list(std::string_view list) {
    FormatSet formats;
    for (;;) {
        const std::size_t comma = list.find(',');
        std::string word(list.substr(0, comma));
        for (char& c : word)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const OutputFormatInfo* found = nullptr;
        for (const OutputFormatInfo* info : output_formats)
            if (info->word == word) found = info;
        if (found == nullptr) return std::nullopt;
        formats.add(*found);
        if (comma == std::string_view::npos) return formats;
        list.remove_prefix(comma + 1);
    }
}

bool formats_need_errors(const FormatSet& formats) {
    return formats.first_with(&OutputFormatInfo::needs_errors) != nullptr;
}

std::string format_words(std::string_view separator) {
    std::string words;
    for (const OutputFormatInfo* info : output_formats) {
        if (!words.empty()) words.append(separator);
        words.append(info->word);
    }
    return words;
}

std::string two_theta_only_words(const FormatSet& formats, std::string_view separator) {
    std::string words;
    for (const OutputFormatInfo& info : formats) {
        if (info.axis != AxisUse::two_theta_grid) continue;
        if (!words.empty()) words.append(separator);
        words.append(info.word);
    }
    return words;
}

std::string axis_words(std::string_view separator) {
    std::string words;
    for (const OutputFormatInfo* info : output_formats) {
        if (info->axis != AxisUse::follows) continue;
        if (!words.empty()) words.append(separator);
        words.append(info->word);
    }
    return words;
}
