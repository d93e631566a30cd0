// Refusing an input file that cannot be converted.
#include "input/scans/scan_refusal.h"

#include <string>

#include "platform/files.h"
#include "records/units/console_text.h"
#include "records/units/run_end.h"

ScanRefusal refusal_for(ScanFileProblem problem, bool kind_given) {
    switch (problem) {
        case ScanFileProblem::wrong_kind: return kind_given ? ScanRefusal::not_of_kind_given : ScanRefusal::no_known_kind;
        case ScanFileProblem::damaged:
        case ScanFileProblem::none: break;
    }
    return ScanRefusal::damaged;
}

void write_refusal_line(std::string_view file, std::string_view message) {
    put_error_text("powconv: " + std::string(file) + ": " + std::string(message) +
                   std::string(platform::text_line_end()));
}

void refuse_file(ScanRefusal why, std::string_view file, std::string_view message) {
    write_refusal_line(file, message);
    end_run(nullptr, static_cast<std::uint32_t>(why));
}
