// The columns of a text file to read, as the user names them: each a
// number from 1 or a name that the file's header line gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The 2-theta, intensity and (optional) error columns to read.
struct ColumnChoice {
    std::string angle;
    std::string intensity;
    std::string error;  // empty: no error column

    /// "X,Y" or "X,Y,E": two or three names or numbers from 1, none empty;
    /// nothing for any other text.
    static std::optional<ColumnChoice> from_list(std::string_view list) {
        std::string parts[3];
        std::size_t count = 0;
        for (;;) {
            const std::size_t comma = list.find(',');
            if (count == 3) return std::nullopt;
            parts[count] = std::string(list.substr(0, comma));
            if (parts[count].empty() || parts[count] == "0" || parts[count].find_first_not_of('0') == std::string::npos)
                return std::nullopt;
            ++count;
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
        if (count < 2) return std::nullopt;
        return ColumnChoice{parts[0], parts[1], parts[2]};
    }
};
