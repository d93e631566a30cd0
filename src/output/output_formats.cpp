// The output formats a conversion can write, and the set a list names.
#include "output/output_formats.h"

#include <string>

std::optional<OutputFormats> formats_from_list(std::string_view list) {
    OutputFormats formats = 0;
    for (;;) {
        const std::size_t comma = list.find(',');
        std::string word(list.substr(0, comma));
        for (char& c : word)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const OutputFormatInfo* found = nullptr;
        for (const OutputFormatInfo& info : output_formats)
            if (info.word == word) found = &info;
        if (found == nullptr) return std::nullopt;
        formats |= format_bit(found->format);
        if (comma == std::string_view::npos) return formats;
        list.remove_prefix(comma + 1);
    }
}

bool formats_need_errors(OutputFormats formats) {
    for (const OutputFormatInfo& info : output_formats)
        if (info.needs_errors && has_format(formats, info.format)) return true;
    return false;
}

std::string format_words(std::string_view separator) {
    std::string words;
    for (const OutputFormatInfo& info : output_formats) {
        if (!words.empty()) words.append(separator);
        words.append(info.word);
    }
    return words;
}

std::string two_theta_only_words(OutputFormats formats, std::string_view separator) {
    std::string words;
    for (const OutputFormatInfo& info : output_formats) {
        if (info.axis != AxisUse::two_theta_grid || !has_format(formats, info.format)) continue;
        if (!words.empty()) words.append(separator);
        words.append(info.word);
    }
    return words;
}

std::string axis_words(std::string_view separator) {
    std::string words;
    for (const OutputFormatInfo& info : output_formats) {
        if (info.axis != AxisUse::follows) continue;
        if (!words.empty()) words.append(separator);
        words.append(info.word);
    }
    return words;
}
