// Why the command line refuses a NAME.
#include "input/scans/scan_refusal.h"

ScanRefusal refusal_for(ScanFileProblem problem, bool kind_given) {
    switch (problem) {
        case ScanFileProblem::wrong_kind: return kind_given ? ScanRefusal::not_of_kind_given : ScanRefusal::no_known_kind;
        case ScanFileProblem::ambiguous: return ScanRefusal::ambiguous;
        case ScanFileProblem::damaged:
        case ScanFileProblem::none: break;
    }
    return ScanRefusal::damaged;
}
