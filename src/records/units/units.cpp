// Units opened, closed and used: the unit table's answers turned into the
// run's failures where they are failures.
#include "records/units/units.h"

#include <cstdint>
#include <string>

#include "platform/paths.h"
#include "records/errors/runtime_errors.h"
#include "records/units/failure_report.h"

namespace {

// The file a unit is opened on when it is used without an open.
void open_by_default(int unit) {
    const std::string name = "fort." + std::to_string(unit);
    open_unit(unit, name, file_exists(name) ? FileStatus::old_file : FileStatus::new_file);
}

}  // namespace

UnitEntry* begin_read_or_write_in_general(int unit) {
    if (needs_default_open(unit)) open_by_default(unit);
    UnitEntry* entry = try_begin_use(unit);
    if (entry == nullptr) report_failure(severity_severe | error_open_failure, unit, unknown_file_name);
    return entry;
}

void fail_in_use(UnitEntry& entry, int error_number) {
    end_use(entry);
    report_unit_failure(error_number, entry.number);
}

void open_unit(int unit, std::string_view name, FileStatus status) {
    // The system is asked for the name as typed, relative to the current
    // directory; the full path is what the table keeps and reports show.
    const std::string_view system_name = trimmed_name(name);
    KeptName file;
    make_kept_name(system_name, file);
    UnitEntry* entry = try_begin_use(unit);
    if (entry == nullptr) report_failure(severity_severe | error_open_failure, unit, file.view());
    if (entry->connected) {
        // Opening a unit on the file it is already connected to keeps the
        // connection and its position.
        if (!entry->console && platform::is_same_file(entry->handle, system_name)) {
            end_use(*entry);
            return;
        }
        if (!disconnect(*entry)) fail_in_use(*entry, error_close);
    }
    const platform::OpenResult opened = status == FileStatus::old_file ? platform::open_existing_file(system_name)
                                                                       : platform::create_new_file(system_name);
    if (opened.handle == platform::no_handle) {
        end_use(*entry);
        report_failure(severity_severe | static_cast<std::uint32_t>(open_error_number(opened.refusal)), unit,
                       file.view());
    }
    connect(*entry, opened, file);
    end_use(*entry);
}

bool file_exists(std::string_view name) {
    const std::string_view system_name = trimmed_name(name);
    if (platform::name_kind(system_name) != platform::NameKind::nothing) return true;
    // A file gone from the file system may still be a unit's: its full path
    // is made only when some unit is connected to a file.
    if (!any_file_connected()) return false;
    KeptName file;
    make_kept_name(system_name, file);
    return name_connected(file);
}

void close_unit(int unit, Disposition disposition) {
    UnitEntry* const entry = try_begin_close(unit);
    if (entry == nullptr) return;
    // From now on reports name the unit's file "Unknown". The name the file
    // was opened under is needed again for a deletion: it is the kept name,
    // which the system resolves to the same file.
    const bool was_read_only = entry->read_only;
    const bool was_console = entry->console;
    const KeptName file = entry->path;
    if (!disconnect(*entry)) fail_in_use(*entry, error_close);
    if (disposition != Disposition::keep && !was_console) {
        if (was_read_only) fail_in_use(*entry, error_open_close_parameters);
        if (disposition == Disposition::delete_file && !platform::delete_file(file.view()))
            fail_in_use(*entry, error_close);
    }
    end_use(*entry);
}

void delete_old_file(int unit, std::string_view name) {
    // A symbolic link to nothing cannot be opened; the link itself is the old
    // file, and only the link goes, never anything it might point to later.
    const std::string_view system_name = trimmed_name(name);
    if (platform::name_kind(system_name) == platform::NameKind::dangling_link) {
        if (!platform::delete_file(system_name))
            report_failure(severity_severe | error_close, unit, unknown_file_name);
        return;
    }
    open_unit(unit, name, FileStatus::old_file);
    close_unit(unit, Disposition::delete_file);
}

void check_old_file_deletable(int unit, std::string_view name) {
    // A symbolic link to nothing is deleted as it stands: there is nothing to check.
    if (platform::name_kind(trimmed_name(name)) == platform::NameKind::dangling_link) return;
    open_unit(unit, name, FileStatus::old_file);
    close_unit(unit, Disposition::keep_if_deletable);
}
