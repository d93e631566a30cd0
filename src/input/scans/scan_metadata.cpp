// The metadata a file states: see scan_metadata.h.
#include "input/scans/scan_metadata.h"

#include <initializer_list>

#include "pattern/title_characters.h"

ScanMetadata decoded_metadata(ScanMetadata metadata) {
    for (std::string* text : {&metadata.sample_name, &metadata.scan_axis, &metadata.date, &metadata.instrument})
        *text = decoded_title(*text);
    return metadata;
}
