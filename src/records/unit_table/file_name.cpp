// File names as units take them: trimmed, and made into a full path.
#include "records/unit_table/file_name.h"

#include <cstring>
#include <string>

#include "platform/paths.h"

void KeptName::assign(std::string_view name) {
    // A name longer than the buffer keeps only its first name_limit characters, so the copy never
    // runs past text; a 300-character name keeps 256.
    if (name.size() > sizeof text) name = name.substr(0, sizeof text);
    std::memcpy(text, name.data(), name.size());
    length = name.size();
}

std::string_view trimmed_name(std::string_view name) {
    // The cut comes before the trimming, and the result views the caller's characters, so it lives
    // only as long as they do.
    if (name.size() > name_limit) name = name.substr(0, name_limit);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.remove_suffix(1);
    return name;
}

void make_kept_name(std::string_view trimmed, KeptName& out) {
    std::string full;
    // When the full path cannot be made or is longer than name_limit, the trimmed name is kept
    // instead, so a kept name may be relative.
    if (platform::full_path(trimmed, full) && full.size() <= name_limit) out.assign(full);
    else out.assign(trimmed);
}
