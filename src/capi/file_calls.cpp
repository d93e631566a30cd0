// The C interface's reading calls, the file handle and the tables of kinds
// and formats.
#include <charconv>
#include <cstring>

#include "capi/handles.h"
#include "core/scan_writing.h"
#include "input/scans/scan_kinds.h"
#include "output/output_formats.h"

namespace {

// The file handle made for a read, its status given back.
powconv_status read_into(const ReadRequest& request, powconv_file** file) {
    // A null out-pointer gets a status alone, since there is nowhere to leave a handle; otherwise
    // *file is cleared before anything can fail, so the caller always has a value to test and to
    // free.
    if (file == nullptr) return POWCONV_BAD_ARGUMENT;
    *file = nullptr;
    // The handle is made outside guarded because guarded needs the handle's own message string to
    // write into; if this allocation fails, the status is the only report and *file stays null.
    try {
        *file = new powconv_file;
    } catch (...) {
        return POWCONV_NO_MEMORY;
    }
    // From here the handle exists and is the caller's to free whatever the status, so every later
    // failure is kept in made.message rather than leaving *file null.
    powconv_file& made = **file;
    return guarded(&made.message, [&]() -> powconv_status {
        // read_file reports refusals in read.failure instead of throwing; that message is copied
        // into the handle and its status returned, while an exception from inside becomes a status
        // through guarded.
        made.read = read_file(request);
        if (made.read.failure) return failed(made.message, *made.read.failure);
        return POWCONV_OK;
    });
}

// The metadata as the interface lists it: the keys the file states, in a
// fixed order, each value as text (a number in its shortest exact form).
std::vector<std::pair<std::string, std::string>> metadata_list(const ScanMetadata& metadata) {
    // The list is built once, when a scan handle is made, and is then read by index through the
    // metadata calls; time_per_step comes first when present, so index 0 names no fixed key.
    std::vector<std::pair<std::string, std::string>> list;
    if (metadata.time_per_step) {
        char text[32];
        // to_chars without a format gives the shortest text that reads back to the same double:
        // 0.5 becomes "0.5" and 2 becomes "2".
        const auto end = std::to_chars(text, text + sizeof text, *metadata.time_per_step).ptr;
        list.emplace_back("time_per_step", std::string(text, end));
    }
    // This order fixes the order of the remaining keys; an empty string stands for a key the file
    // did not state and is skipped.
    const std::pair<const char*, const std::string*> texts[] = {{"sample_name", &metadata.sample_name},
                                                                {"scan_axis", &metadata.scan_axis},
                                                                {"date", &metadata.date},
                                                                {"instrument", &metadata.instrument}};
    for (const auto& [key, value] : texts)
        if (!value->empty()) list.emplace_back(key, *value);
    return list;
}

}  // namespace

extern "C" {

int powconv_interface_version(void) { return 1; }

const char* powconv_library_version(void) { return POWCONV_VERSION; }

// The dialogue's kinds, read when named, come after the table's.
size_t powconv_kind_count(void) { return scan_kinds().size() + std::size(dialogue_kind_words); }

const char* powconv_kind_word(size_t index) {
    const auto kinds = scan_kinds();
    // Indices below the table's size name scan kinds; the rest are shifted down into the dialogue
    // words, so with 5 table kinds index 6 gives dialogue word 1, and an index past both gives
    // null.
    if (index < kinds.size()) return kinds[index].word.data();
    index -= kinds.size();
    return index < std::size(dialogue_kind_words) ? dialogue_kind_words[index].data() : nullptr;
}

size_t powconv_format_count(void) { return std::size(output_formats); }

const char* powconv_format_word(size_t index) {
    return index < std::size(output_formats) ? output_formats[index]->word.data() : nullptr;
}

const char* powconv_format_extension(const char* format) {
    // A null word gives null at once, without a lookup.
    if (format == nullptr) return nullptr;
    const OutputFormatInfo* info = find_format(format);
    return info != nullptr ? info->extension.data() : nullptr;
}

powconv_status powconv_read_path(const char* path, const char* kind, powconv_file** file) {
    // A null path is refused before any handle is made, so there is nothing to free; *file is
    // still cleared when it can be.
    if (path == nullptr) {
        if (file != nullptr) *file = nullptr;
        return POWCONV_BAD_ARGUMENT;
    }
    ReadRequest request;
    request.path = path;
    // An absent kind leaves request.kind empty, which read_file takes as telling the kind from the
    // content.
    if (kind != nullptr) request.kind = kind;
    return read_into(request, file);
}

powconv_status powconv_read_bytes(const void* bytes, size_t size, const char* name, const char* kind,
                                  const void* parameter_bytes, size_t parameter_size, powconv_file** file) {
    // A null pointer is accepted with size 0 and read as an empty file, since a string_view of
    // null and 0 is valid.
    if (bytes == nullptr && size != 0) {
        if (file != nullptr) *file = nullptr;
        return POWCONV_BAD_ARGUMENT;
    }
    ReadRequest request;
    request.bytes = std::string_view(static_cast<const char*>(bytes), size);
    if (name != nullptr) request.name = name;
    if (kind != nullptr) request.kind = kind;
    // A non-null pointer with size 0 still sets an empty view; only a null pointer leaves
    // parameter_bytes unset, which is how the two are told apart.
    if (parameter_bytes != nullptr)
        request.parameter_bytes = std::string_view(static_cast<const char*>(parameter_bytes), parameter_size);
    return read_into(request, file);
}

powconv_status powconv_file_status(const powconv_file* file) {
    if (file == nullptr) return POWCONV_BAD_ARGUMENT;
    // The status is taken from the stored failure rather than kept apart, so it matches what
    // read_into returned for this handle.
    return file->read.failure ? file->read.failure->status : POWCONV_OK;
}

const char* powconv_file_message(const powconv_file* file) { return file != nullptr ? file->message.c_str() : ""; }

const char* powconv_file_kind(const powconv_file* file) { return file != nullptr ? file->read.kind.c_str() : ""; }

size_t powconv_file_scan_count(const powconv_file* file) { return file != nullptr ? file->read.scans.size() : 0; }

size_t powconv_file_scans_in_file(const powconv_file* file) {
    return file != nullptr ? file->read.scans_in_file : 0;
}

size_t powconv_file_note_count(const powconv_file* file) { return file != nullptr ? file->read.notes.size() : 0; }

const char* powconv_file_note(const powconv_file* file, size_t index) {
    // An index past the end gives null, not "", unlike the message and kind calls.
    if (file == nullptr || index >= file->read.notes.size()) return nullptr;
    return file->read.notes[index].c_str();
}

powconv_status powconv_file_scan(const powconv_file* file, size_t index, powconv_scan** scan) {
    if (scan == nullptr) return POWCONV_BAD_ARGUMENT;
    *scan = nullptr;
    if (file == nullptr || index >= file->read.scans.size()) return POWCONV_BAD_ARGUMENT;
    // The ScanData is copied whole, so the scan handle outlives its file and changes to it never
    // reach the file; no message is kept because there is no scan handle yet to hold one.
    return guarded(nullptr, [&]() -> powconv_status {
        const ScanData& data = file->read.scans[index];
        *scan = new powconv_scan{data, {}, {}, metadata_list(data.metadata)};
        return POWCONV_OK;
    });
}

// Deleting null does nothing, so a handle left null by a failed read may be passed here too.
void powconv_file_free(powconv_file* file) { delete file; }

}  // extern "C"
