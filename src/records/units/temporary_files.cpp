// Files the command line writes under temporary names.
#include "records/units/temporary_files.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

struct TemporaryFile {
    std::uint64_t set = 0;
    std::string temporary, final_name;
};

// The list is shared with the thread that takes console control events: the
// end of the run removes what is on it, and waits for renames under way.
std::mutex list_lock;
std::vector<TemporaryFile> temporary_files;
std::atomic<std::uint64_t> sets_made{0};

// Removes the files of the set from the list, deleting them first when asked.
void forget_set(std::uint64_t set, bool delete_files) {
    std::erase_if(temporary_files, [&](const TemporaryFile& file) {
        if (file.set != set) return false;
        if (delete_files) platform::delete_file(file.temporary);
        return true;
    });
}

}  // namespace

std::uint64_t new_temporary_set() { return ++sets_made; }

void add_temporary_file(std::uint64_t set, std::string_view temporary, std::string_view final_name) {
    std::lock_guard<std::mutex> hold(list_lock);
    temporary_files.push_back({set, std::string(temporary), std::string(final_name)});
}

std::size_t put_set_in_place(std::uint64_t set) {
    std::lock_guard<std::mutex> hold(list_lock);
    std::size_t placed = 0;
    for (TemporaryFile& file : temporary_files) {
        if (file.set != set) continue;
        if (!platform::replace_file(file.temporary, file.final_name)) break;
        file.temporary.clear();  // in place: nothing to remove any more
        ++placed;
    }
    std::erase_if(temporary_files, [&](const TemporaryFile& file) {
        if (file.set != set) return false;
        if (!file.temporary.empty()) platform::delete_file(file.temporary);
        return true;
    });
    return placed;
}

void remove_temporary_set(std::uint64_t set) {
    std::lock_guard<std::mutex> hold(list_lock);
    forget_set(set, true);
}

void remove_temporary_files() {
    // The list stays held until the process ends: a thread that would add a
    // file, and then make it, or put a set in place, waits for the end
    // instead, so that no temporary file is made after these are removed.
    list_lock.lock();
    for (const TemporaryFile& file : temporary_files) platform::delete_file(file.temporary);
    temporary_files.clear();
}
