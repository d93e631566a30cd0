// Files a run writes under temporary names: put in place at its end, removed
// when it ends otherwise.
#include "records/temporary_files.h"

#include <cstdint>
#include <mutex>

#include "platform/files.h"
#include "records/failure_report.h"
#include "records/file_name.h"
#include "records/unit_table.h"

namespace {

struct TemporaryFile {
    int unit = 0;
    KeptName temporary, final_name;
};

// A pass writes four files; a few more places cost nothing.
TemporaryFile temporary_files[8];
std::size_t temporary_count = 0;

}  // namespace

// The list is shared with the thread that takes console control events, and
// is only touched with the unit table held.
void add_temporary_file(int unit, std::string_view temporary, std::string_view final_name) {
    std::lock_guard<std::recursive_mutex> hold(unit_table_lock());
    if (temporary_count == std::size(temporary_files)) return;
    TemporaryFile& file = temporary_files[temporary_count++];
    file.unit = unit;
    file.temporary.assign(temporary);
    file.final_name.assign(final_name);
}

void put_temporary_files_in_place() {
    std::lock_guard<std::recursive_mutex> hold(unit_table_lock());
    for (std::size_t k = 0; k < temporary_count; ++k) {
        const TemporaryFile& file = temporary_files[k];
        if (!platform::replace_file(file.temporary.view(), file.final_name.view())) {
            // Those already in place stay; the rest go with the report (the
            // names of those in place are gone, and their removal does nothing).
            KeptName shown;
            make_kept_name(file.final_name.view(), shown);
            report_failure(severity_severe | static_cast<std::uint32_t>(error_close), file.unit, shown.view());
        }
    }
    temporary_count = 0;
}

void remove_temporary_files() {
    std::lock_guard<std::recursive_mutex> hold(unit_table_lock());
    for (std::size_t k = 0; k < temporary_count; ++k) platform::delete_file(temporary_files[k].temporary.view());
    temporary_count = 0;
}
