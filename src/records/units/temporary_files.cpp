// Files a run writes under temporary names: put in place at its end, removed
// when it ends otherwise.
#include "records/units/temporary_files.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "records/unit_table/file_name.h"
#include "records/units/failure_report.h"

namespace {

struct TemporaryFile {
    int unit = 0;
    std::string temporary, final_name;
};

// The list is shared with the thread that takes console control events: the
// end of the run removes what is on it, and waits for renames under way.
std::mutex list_lock;
std::vector<TemporaryFile> temporary_files;

}  // namespace

void add_temporary_file(int unit, std::string_view temporary, std::string_view final_name) {
    std::lock_guard<std::mutex> hold(list_lock);
    temporary_files.push_back({unit, std::string(temporary), std::string(final_name)});
}

void put_temporary_files_in_place() {
    int failed_unit = 0;
    KeptName shown;
    {
        std::size_t failed = 0;
        std::lock_guard<std::mutex> hold(list_lock);
        for (; failed < temporary_files.size(); ++failed) {
            const TemporaryFile& file = temporary_files[failed];
            if (!platform::replace_file(file.temporary, file.final_name)) break;
        }
        if (failed == temporary_files.size()) {
            temporary_files.clear();
            return;
        }
        // Those already in place stay; the rest go with the report.
        failed_unit = temporary_files[failed].unit;
        make_kept_name(temporary_files[failed].final_name, shown);
        temporary_files.erase(temporary_files.begin(), temporary_files.begin() + static_cast<std::ptrdiff_t>(failed));
    }
    // The report removes the files still on the list, so the lock is let go first.
    report_failure(severity_severe | static_cast<std::uint32_t>(error_close), failed_unit, shown.view());
}

void remove_temporary_files() {
    std::lock_guard<std::mutex> hold(list_lock);
    for (const TemporaryFile& file : temporary_files) platform::delete_file(file.temporary);
    temporary_files.clear();
}
